// The engine's server calls: each builder returns one call [name, arguments...].

#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "core/AliasStore.h"
#include "core/GameInterface.h"
#include "core/ServerApi.h"
#include "core/UserDefaults.h"

namespace Vrn {
namespace {

JsonArray named(const char* name)
{
    JsonArray call;
    call.pushBack(std::string(name));
    return call;
}

JsonMap aliasObject(const std::string& type, const std::string& id)
{
    JsonMap alias;
    alias.setString("type", type);
    alias.setString("id", id);
    return alias;
}

// A JSON value argument: the array itself, as one element.
JsonArray withValue(const char* name, const JsonArray& value)
{
    JsonArray call = named(name);
    call.pushBack(value);
    return call;
}

}  // namespace

JsonArray ServerApi::config()
{
    const std::vector<std::string> device = LocalDataManager::deviceLocale();
    auto part = [&](std::size_t i) { return i < device.size() ? device[i] : std::string(); };
    JsonMap locale;
    locale.setString("fullLocale", part(0));
    locale.setString("locale", part(1));
    locale.setString("language", part(3));
    locale.setString("preferred", UserDefaults::getString("preferredLocale"));
    JsonArray call = named("config");
    call.pushBack(locale);
    call.pushBack(GameInterface::hasInstance() ? GameInterface::getInstance().getConfigFeatures() : JsonArray("[]"));
    return call;
}

JsonArray ServerApi::getGameStatePB(const std::string& text)
{
    JsonArray call = named("getGameStatePB");
    call.pushBack(text);
    return call;
}

JsonArray ServerApi::saveV3(const std::string& saveText, const std::string& version, const std::string& saveHash,
                            const JsonMap& userInfo)
{
    JsonArray call = named("saveV3");
    call.pushBack("p:" + saveText);
    call.pushBack(version);
    call.pushBack(true);
    call.pushBack(saveHash);
    call.pushBack(userInfo);
    return call;
}

JsonArray ServerApi::purchaseCall(const std::string& name, const std::string& second, const JsonMap& third,
                                  const std::string& fourth, const std::string& fifth, const std::string& sixth,
                                  const std::string& seventh)
{
    JsonArray call;
    call.pushBack(name);
    call.pushBack(second);
    call.pushBack(third);
    call.pushBack(fourth);
    call.pushBack(fifth);
    call.pushBack(sixth);
    call.pushBack(seventh);
    call.pushBack(JsonMap());
    return call;
}

JsonArray ServerApi::getTransactionSummary()
{
    return named("getTransactionSummary");
}

JsonArray ServerApi::login()
{
    // An empty call keeps the places of the calls after it.
    if (!Identity::AliasStore::getInstance().isLoggedIn()) return JsonArray();
    return named("login");
}

JsonArray ServerApi::logout()
{
    return named("logout");
}

JsonArray ServerApi::getConfigPatch()
{
    return named("getConfigPatch");
}

JsonArray ServerApi::getOrCreatePlayerId(const std::string& type, const std::string& id)
{
    if (id.empty()) VRN_FAIL("Forget to set your alias?.");
    JsonArray call = named("getOrCreatePlayerId");
    call.pushBack(aliasObject(type, id));
    return call;
}

JsonArray ServerApi::linkAlias(const std::string& type, const std::string& id, const JsonArray& flags)
{
    if (!Identity::AliasStore::getInstance().isLoggedIn()) VRN_FAIL("Trying to link alias with no playerID set.");
    JsonArray call = named("linkAlias");
    call.pushBack(aliasObject(type, id));
    for (std::size_t i = 0; i < flags.getSize(); ++i) call.pushBack(flags.getOr<bool>(i, false));
    return call;
}

JsonArray ServerApi::unlinkAlias(const std::string& type, const std::string& id, const std::string& newType,
                                 const std::string& newId)
{
    if (!Identity::AliasStore::getInstance().isLoggedIn()) VRN_FAIL("Trying to unlink alias with no playerID set.");
    JsonArray call = named("unlinkAlias");
    call.pushBack(aliasObject(type, id));
    call.pushBack(aliasObject(newType, newId));
    return call;
}

JsonArray ServerApi::saveDeviceToken(const std::string& token, const std::string& environment)
{
    JsonArray call = named("saveDeviceToken");
    call.pushBack(token);
    call.pushBack(environment);
    call.pushBack(int64_t(0));
    return call;
}

JsonArray ServerApi::shouldReloadConfig(const JsonArray& value)
{
    return withValue("shouldReloadConfig", value);
}

JsonArray ServerApi::configFilesV2(const JsonArray& value)
{
    return withValue("configFilesV2", value);
}

JsonArray ServerApi::track(const JsonArray& value)
{
    return withValue("track", value);
}

}  // namespace Vrn
