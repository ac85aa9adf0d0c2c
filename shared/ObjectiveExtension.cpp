#include "ObjectiveExtension.h"

#include <map>

#include <boost/format.hpp>

#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

ObjectiveBribeType objectiveBribeTypeFromText(const std::string& text)
{
    static const std::map<std::string, ObjectiveBribeType> types = {
        {"action", ObjectiveBribeType::action},     {"currency", ObjectiveBribeType::currency},
        {"material", ObjectiveBribeType::material}, {"building", ObjectiveBribeType::building},
        {"quest", ObjectiveBribeType::quest},       {"combat", ObjectiveBribeType::combat},
    };
    const auto found = types.find(text);
    return found == types.end() ? ObjectiveBribeType::none : found->second;
}

void ObjectiveExtension::initFromJson(const JsonMap& config)
{
    bribeType = objectiveBribeTypeFromText(config.getString("bribeType"));
    refundOnFail = config.getBoolOr("m_refundOnFail", false);
    message = config.getString("message");
    dialogId = config.getString("dialogID");
    inProgressPredicate = config.getString("inProgressPredicate");
    iapId = config.getString("iapId");
    fingerId = config.getString("fingerId");
    showBuyButton = config.getBoolOr("showBuyButton", false);
    hudDialogueId = config.getString("hudDialogueId");
    const std::string& token = config.getString("local:bribeDescription");
    bribeDescription = token.empty() ? config.getString("bribeDescription")
                                     : LocalDataManager::getInstance().localize(token);
}

ObjectiveExtensionManager& ObjectiveExtensionManager::instance()
{
    static ObjectiveExtensionManager manager;
    return manager;
}

void ObjectiveExtensionManager::reload()
{
    readSection(false);
}

namespace {

// The localised text of the token with the arguments; a pattern that does not parse stays as it is.
template <class... Args>
std::string formatToken(const char* token, const Args&... arguments)
{
    const std::string pattern = LocalDataManager::getInstance().localize(token);
    try {
        boost::format text(pattern);
        text.exceptions(boost::io::no_error_bits);
        (text % ... % arguments);
        return text.str();
    } catch (const boost::io::format_error&) {
        return pattern;
    }
}

}  // namespace

std::string ObjectiveExtensionManager::skipText(const std::string& name, int64_t count)
{
    return formatToken(count == 1 ? "GAME_FF_BRIBE_SKIP" : "GAME_FF_BRIBE_SKIP_PLURAL", name, count);
}

std::string ObjectiveExtensionManager::buyMaterialText(const std::string& name, int64_t count)
{
    if (count == 1) return formatToken("GAME_FF_BRIBE_BUY_MATERIAL", name);
    return formatToken("GAME_FF_BRIBE_BUY_MATERIAL_PLURAL", name, count);
}

}  // namespace Vrn
