#include "SmartFingerRules.h"

#include <array>

#include "common/CLog.h"

namespace Vrn {

namespace SmartFingerKinds {

namespace {

const std::array<std::string, 10>& names()
{
    static const std::array<std::string, 10> table = {
        "",           "PinnedBribe",     "BribeStepComplete",   "PinnedOrderPromptObj", "CrateAvailable",
        "CharacterShortcut", "HighlightAction", "StartActionPromptObj", "LastObjComplete", "OpenGame"};
    return table;
}

}  // namespace

SmartFingerType fromName(const std::string& name)
{
    if (name.empty()) return None;
    for (SmartFingerType type = PinnedBribe; type <= OpenGame; ++type) {
        if (names()[std::size_t(type)] == name) return type;
    }
    return None;
}

const std::string& nameOf(SmartFingerType type)
{
    return type >= PinnedBribe && type <= OpenGame ? names()[std::size_t(type)] : names()[0];
}

}  // namespace SmartFingerKinds

namespace {

std::vector<std::string> stringElements(const JsonMap& config, const char* key)
{
    std::vector<std::string> out;
    const JsonArray array = config.getArray(key);
    for (std::size_t i = 0; i < array.getSize(); ++i) {
        if (array.getType(i) == JsonValueType::String) out.push_back(array.getString(i));
    }
    return out;
}

}  // namespace

void SmartFingerRules::readConfig(const JsonMap& config)
{
    m_id = config.getStringOr("smartFingerId", "");
    m_type = SmartFingerKinds::fromName(m_id);
    if (m_type == SmartFingerKinds::None)
        VRN_CLOG_NAMED(m_id.c_str(), "Unknown SmartFingerType '%s' encountered.", m_id.c_str());
    m_delay = config.getFloatOr("delay", m_delay);
    m_rateLimit = config.getFloatOr("rateLimit", m_rateLimit);
    m_proceduralCap = config.getIntOr("proceduralCap", m_proceduralCap);
    m_characterBribes = stringElements(config, "characterBribes");
    m_validTutorialSteps = stringElements(config, "validTutorialSteps");
    m_predicate = config.getStringOr("predicate", "");
    m_fingerInfoId = config.getStringOr("fingerInfoId", "");
    m_validInTutorial = config.getBoolOr("validInTutorial", m_validInTutorial);
    m_validUIOverlap = stringElements(config, "validUIOverlap");
}

}  // namespace Vrn
