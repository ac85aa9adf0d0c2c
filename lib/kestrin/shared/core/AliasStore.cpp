#include "core/AliasStore.h"

#include <random>

#include "common/DLog.h"
#include "common/Error.h"
#include "common/StringUtils.h"
#include "common/Tracking.h"
#include "common/UrlTemplate.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"
#include "core/UserDefaults.h"

namespace Vrn {

// --- first contact ---

void FirstContactProxy::getOrCreatePlayerId(const std::string& type, const std::string& identifier,
                                            ResultFunction result)
{
    cancelAll();
    m_result = std::move(result);
    addCall(ServerApi::getOrCreatePlayerId(type, identifier));
    const ActionWithParam<FirstContactProxy, WebRequestHandler*, void> callback(this, &FirstContactProxy::onReply);
    send(&callback, 0);
}

void FirstContactProxy::onReply(WebRequestHandler* handler)
{
    try {
        std::string key;
        JsonMap result;
        if (!handler || !handler->success) {
            key = "getOrCreatePlayerIdAndSalt";
        } else {
            const JsonArray response = JsonMap(handler->response).getArray("response");
            if (response.getSize() == 0) {
                key = "empty response recieved from server";
            } else {
                result = response.getMapOr(0, JsonMap());
                if (!result.getBoolOr("success", false)) key = "getOrCreatePlayerIdEmptyResponse";
            }
        }
        if (!key.empty()) {
            Error::showConnectError(handler ? handler->status : 0, key, "");
            return;
        }
        if (m_result) m_result(result);
    } catch (const std::exception& e) {
        Error::showError("ENGINE_LOAD_ERROR_TITLE", e.what());
    }
}

namespace Identity {
namespace {

JsonMap deviceInfo()
{
    if (const auto& source = ServerApi::services().deviceInfo) return source();
    if (const auto& source = UrlTemplate::clientSources().deviceInfo) return source();
    return JsonMap();
}

std::string deviceId()
{
    return deviceInfo().getString("device_id");
}

std::string keychainGet(const std::string& key)
{
    const auto& get = AliasStore::services().getKeychainString;
    return get ? get(key) : std::string();
}

void keychainSet(const std::string& key, const std::string& value)
{
    if (const auto& set = AliasStore::services().setKeychainString) set(key, value);
}

constexpr const char* kCoppaSaltKey = "coppaSaltId";

}  // namespace

// --- aliases ---

Alias::~Alias() = default;

std::string Alias::hashIdentifier(const std::string& identifier)
{
    if (!GameInterface::hasInstance()) return StringUtils::md5Hex(identifier);
    auto& game = GameInterface::getInstance();
    return StringUtils::md5Hex(game.getAliasSaltPrefix() + identifier + game.getAliasSaltSuffix());
}

JsonMap Alias::toJson() const
{
    JsonMap record;
    record.setString("identityIdentifier", m_identifier);
    record.setString("identityHashedIdentifier", hashIdentifier(m_identifier));
    record.setString("identityDisplayName", m_displayName);
    return record;
}

void Alias::fromJson(const JsonMap& record)
{
    m_identifier = record.getString("identityIdentifier");
    m_displayName = record.getString("identityDisplayName");
    if (hashIdentifier(m_identifier) != record.getString("identityHashedIdentifier")) {
        // An altered record: forget the identity and start again.
        VRN_LOG_WARN("Identity record of type %s does not match its hash", getType().c_str());
        AliasStore::getInstance().clearIdentity();
        if (const auto& reset = engineServices().resetEngine) reset();
    }
}

void Alias::cancelValidation()
{
    m_completion.reset();
}

void Alias::completeValidation()
{
    auto completion = std::move(m_completion);
    m_completion.reset();
    if (completion) completion->call(this);
}

DeviceAlias::DeviceAlias()
{
    const std::string id = deviceId();
    if (!id.empty()) m_identifier = StringUtils::md5Hex(id);
}

std::shared_ptr<Alias> DeviceAlias::clone() const
{
    auto copy = std::make_shared<DeviceAlias>();
    copy->m_identifier = m_identifier;
    return copy;
}

void DeviceAlias::validate(std::shared_ptr<ValidationCallback> completion)
{
    m_completion = std::move(completion);
    completeValidation();
}

std::string CoppaDeviceAlias::coppaSalt()
{
    const std::string fromDefaults = UserDefaults::getString(kCoppaSaltKey);
    std::string salt = fromDefaults;
    if (salt.empty()) salt = keychainGet(kCoppaSaltKey);
    if (salt.empty()) {
        std::random_device device;
        salt = std::to_string(uint32_t(device()));
        keychainSet(kCoppaSaltKey, salt);
    }
    if (fromDefaults.empty()) UserDefaults::setString(kCoppaSaltKey, salt);
    return salt;
}

CoppaDeviceAlias::CoppaDeviceAlias() : m_salt(coppaSalt())
{
    const std::string id = deviceId();
    if (!id.empty()) m_identifier = "cop+" + StringUtils::md5Hex(m_salt + id);
}

std::shared_ptr<Alias> CoppaDeviceAlias::clone() const
{
    auto copy = std::make_shared<CoppaDeviceAlias>();
    copy->m_identifier = m_identifier;
    return copy;
}

void CoppaDeviceAlias::validate(std::shared_ptr<ValidationCallback> completion)
{
    m_completion = std::move(completion);
    completeValidation();
}

// --- the store ---

AliasStore::Services& AliasStore::services()
{
    static Services s;
    return s;
}

AliasStore& AliasStore::getInstance()
{
    static AliasStore store;
    return store;
}

AliasStore::AliasStore() = default;

void AliasStore::registerAliasFactory(const std::string& type, Factory factory)
{
    m_factories[type] = std::move(factory);
}

void AliasStore::resetForTesting()
{
    m_api.cancelAll();
    m_firstContact.cancelAll();
    m_callbacks.clear();
    for (auto& [type, alias] : m_known) alias->cancelValidation();
    m_known.clear();
    m_factories.clear();
    m_linking.reset();
    m_loginAlias.reset();
    m_unlinking.reset();
    m_replacement.reset();
    m_playerId.clear();
    m_humanId.clear();
    m_communityId.clear();
    m_env.clear();
}

void AliasStore::call(Operation operation, const std::string* error)
{
    auto it = m_callbacks.find(operation);
    if (it == m_callbacks.end() || !it->second) return;
    auto callback = std::move(it->second);
    m_callbacks.erase(it);
    callback->call(const_cast<std::string*>(error));
}

bool AliasStore::slotBusy(Operation operation) const
{
    auto it = m_callbacks.find(operation);
    return it != m_callbacks.end() && it->second;
}

void AliasStore::load()
{
    m_api.cancelAll();
    m_callbacks.clear();
    m_linking.reset();
    m_loginAlias.reset();
    for (auto& [type, alias] : m_known) alias->cancelValidation();
    m_known.clear();
    m_playerId.clear();
    m_humanId.clear();

    std::string text = UserDefaults::getString(kKnownAliasesKey);
    if (text.empty()) text = keychainGet(kKnownAliasesKey);
    const JsonMap saved(text);
    const std::vector<std::string> types = saved.getKeys();
    for (const auto& type : types) {
        auto factory = m_factories.find(type);
        if (factory == m_factories.end() || !factory->second) continue;
        std::shared_ptr<Alias> alias = factory->second();
        if (!alias) continue;
        alias->fromJson(saved.getMap(type));
        m_known[type] = alias;
    }
    auto coppa = m_known.find("coppa");
    if (coppa != m_known.end() && m_known.size() > 1) {
        removeAlias(coppa->second);
        if (auto* tracker = Tracking::tracker()) {
            JsonMap taxonomy;
            taxonomy.setString("class", StringUtils::join(types, ":"));
            tracker->trackEvent("coppaRemoval", "", -1, taxonomy, JsonMap(), JsonMap(), JsonMap());
        }
    }
}

void AliasStore::save()
{
    JsonMap object;
    for (const auto& [type, alias] : m_known) object.replaceOrAdd(type, alias->toJson());
    const std::string text = object.toJsonString();
    UserDefaults::setString(kKnownAliasesKey, text);
    if (const auto& sync = engineServices().synchronizeUserDefaults) sync();
    keychainSet(kKnownAliasesKey, text);
}

void AliasStore::storeAlias(std::shared_ptr<Alias> alias)
{
    if (!alias) return;
    m_known[alias->getType()] = std::move(alias);
    save();
}

void AliasStore::removeAlias(const std::shared_ptr<Alias>& alias)
{
    if (!alias) return;
    const auto keep = alias;
    m_known.erase(keep->getType());
    save();
    keep->clear();
}

std::shared_ptr<Alias> AliasStore::firstValidAlias() const
{
    for (const auto& [type, alias] : m_known)
        if (alias->isValid()) return alias;
    return nullptr;
}

std::string AliasStore::firstValidAliasName() const
{
    const auto alias = firstValidAlias();
    return alias ? alias->getDisplayName() : std::string();
}

std::string AliasStore::gameCenterAliasId() const
{
    const auto alias = findAlias("gamecenter");
    return alias ? alias->getIdentifier() : std::string();
}

std::shared_ptr<Alias> AliasStore::findAlias(const std::string& type) const
{
    auto it = m_known.find(type);
    return it == m_known.end() ? nullptr : it->second;
}

void AliasStore::hardLogin(const StoreCallback* callback)
{
    hardLogin(nullptr, callback);
}

void AliasStore::hardLogin(std::shared_ptr<Alias> alias, const StoreCallback* callback)
{
    if (slotBusy(Login)) VRN_FAIL("AliasStore::hardLogin being called while an operation is in progress.");
    m_callbacks[Login] = callback ? std::shared_ptr<StoreCallback>(callback->clone()) : nullptr;
    if (!alias) {
        if (m_known.empty()) {
            call(Login, nullptr);
            return;
        }
        alias = m_known.begin()->second;
    }
    m_loginAlias = alias;
    alias->validate(
        std::make_shared<ActionWithParam<AliasStore, Alias*, void>>(this, &AliasStore::onAliasValidated));
}

void AliasStore::softLogin(const StoreCallback* callback)
{
    m_callbacks[Login] = callback ? std::shared_ptr<StoreCallback>(callback->clone()) : nullptr;
    if (isLoggedIn()) {
        call(Login, nullptr);
        return;
    }
    const auto alias = firstValidAlias();
    if (!alias) {
        const std::string error = "No known validated alias.";
        call(Login, &error);
        return;
    }
    requestPlayerId(alias);
}

void AliasStore::onAliasValidated(Alias* alias)
{
    const std::shared_ptr<Alias> validated = std::move(m_loginAlias);
    m_loginAlias.reset();
    if (!alias || !validated || validated.get() != alias) return;
    if (!alias->isValid()) {
        const std::string error = alias->getErrorText();
        call(Login, &error);
        return;
    }
    storeAlias(validated);
    requestPlayerId(validated);
}

void AliasStore::requestPlayerId(const std::shared_ptr<Alias>& alias)
{
    if (isLoggedIn()) VRN_FAIL("Calling getOrCreatePlayerId while logged in.");
    m_firstContact.getOrCreatePlayerId(alias->getType(), alias->getIdentifier(),
                                       [this](const JsonMap& result) { onPlayerId(result); });
}

void AliasStore::onPlayerId(const JsonMap& result)
{
    m_playerId = result.getString("player_id");
    m_humanId = result.getString("human_id");
    m_env = result.getStringOr("env", "UNKNOWN");
    if (m_playerId.empty()) {
        Error::showError("ENGINE_LOAD_ERROR_TITLE", "getOrCreatePlayerId returned NULL player_id");
        return;
    }
    m_communityId = result.getString("community_id");
    if (GameInterface::hasInstance()) GameInterface::getInstance().onPlayerIdAssigned();
    call(Login, nullptr);
}

void AliasStore::link(const StoreCallback* callback, std::shared_ptr<Alias> alias, const JsonArray& flags)
{
    if (slotBusy(Link)) VRN_FAIL("AliasStore::link being called while an operation is in progress.");
    if (!isLoggedIn()) VRN_FAIL("Trying to link while not logged in.");
    m_callbacks[Link] = callback ? std::shared_ptr<StoreCallback>(callback->clone()) : nullptr;
    m_linkFlags = flags;
    m_linking = alias;
    alias->validate(std::make_shared<ActionWithParam<AliasStore, Alias*, void>>(this, &AliasStore::onLinkValidated));
}

void AliasStore::onLinkValidated(Alias* alias)
{
    if (!alias || !m_linking || m_linking.get() != alias) return;
    if (!alias->isValid()) {
        const std::string error = alias->getErrorText();
        m_linking.reset();
        call(Link, &error);
        return;
    }
    storeAlias(m_linking);
    if (!m_linking->isValid()) VRN_FAIL("Trying to link non-valid identity alias");
    m_api.addCall(ServerApi::linkAlias(m_linking->getType(), m_linking->getIdentifier(), m_linkFlags));
    const ActionWithParam<AliasStore, WebRequestHandler*, void> callback(this, &AliasStore::onLinkReply);
    m_api.send(&callback, 0);
}

void AliasStore::onLinkReply(WebRequestHandler* handler)
{
    try {
        if (!handler->success) {
            removeAlias(m_linking);
            m_linking.reset();
            const std::string error = "Connection Error";
            call(Link, &error);
            return;
        }
        const JsonMap result = JsonMap(handler->response).getArray("response").getMapOr(0, JsonMap());
        const auto linking = m_linking;
        m_linking.reset();
        if (result.getBoolOr("success", false)) {
            if (findAlias("device") && findAlias("device") == linking) {
                removeAlias(findAlias("coppa"));
            } else {
                removeAlias(findAlias("device"));
                removeAlias(findAlias("coppa"));
            }
            const std::string& humanId = result.getString("human_id");
            if (!humanId.empty()) m_humanId = humanId;
            call(Link, nullptr);
        } else {
            removeAlias(linking);
            const std::string error = result.getString("errmsg");
            call(Link, &error);
        }
    } catch (const std::exception& e) {
        Error::showError("ENGINE_LOAD_ERROR_TITLE", e.what());
    }
}

void AliasStore::unlink(const StoreCallback* callback, std::shared_ptr<Alias> alias, std::shared_ptr<Alias> replacement)
{
    if (slotBusy(Unlink)) VRN_FAIL("AliasStore::unlink being called while an operation is in progress.");
    if (!isLoggedIn()) VRN_FAIL("Trying to unlink while not logged in.");
    m_callbacks[Unlink] = callback ? std::shared_ptr<StoreCallback>(callback->clone()) : nullptr;
    m_unlinking = std::move(alias);
    m_replacement = std::move(replacement);
    m_api.addCall(ServerApi::unlinkAlias(m_unlinking->getType(), m_unlinking->getIdentifier(),
                                         m_replacement ? m_replacement->getType() : std::string(),
                                         m_replacement ? m_replacement->getIdentifier() : std::string()));
    const ActionWithParam<AliasStore, WebRequestHandler*, void> callback2(this, &AliasStore::onUnlinkReply);
    m_api.send(&callback2, 0);
}

void AliasStore::onUnlinkReply(WebRequestHandler* handler)
{
    try {
        const auto unlinking = std::move(m_unlinking);
        const auto replacement = std::move(m_replacement);
        m_unlinking.reset();
        m_replacement.reset();
        if (!handler->success) {
            const std::string error = "Connection Error";
            call(Unlink, &error);
            return;
        }
        const JsonMap result = JsonMap(handler->response).getArray("response").getMapOr(0, JsonMap());
        if (result.getBoolOr("success", false) || result.getString("errmsg") == "Alias not linked with player.") {
            removeAlias(unlinking);
            if (m_known.empty()) storeAlias(replacement);
            call(Unlink, nullptr);
        } else {
            const std::string error = result.getString("errmsg");
            call(Unlink, &error);
        }
    } catch (const std::exception& e) {
        Error::showError("ENGINE_LOAD_ERROR_TITLE", e.what());
    }
}

void AliasStore::clearIdentity()
{
    m_playerId.clear();
    m_humanId.clear();
    for (auto& [type, alias] : m_known) alias->clear();
    m_known.clear();
    save();
}

}  // namespace Identity
}  // namespace Vrn
