#include "ZOEventLevel.h"

#include <algorithm>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

void ZOEventLevel::initFromJson(const JsonMap& json)
{
    m_levelSetId = json.getString("levelSetId");
    m_level = json.getIntOr("level", 0);
    m_xpAtLevel = json.getInt64Or("xpAtLevel", 0);
    m_eventHubTeaserImage = json.getString("eventHubTeaserImage");
    m_eventCurrencyPerPremium = json.getFloatOr("eventCurrencyPerPremium", 1.0f);
    m_eventXpPerEventCurrency = json.getFloatOr("eventXpPerEventCurrency", 1.0f);
}

ZOEventLevelFactory& ZOEventLevelFactory::instance()
{
    static ZOEventLevelFactory factory;
    return factory;
}

void ZOEventLevelFactory::reload()
{
    m_sets.clear();
    const JsonArray rows = ConfigurationSet::getInstance().takeArray("ZOEventLevel", true);
    for (std::size_t i = 0; i < rows.getSize(); ++i) {
        if (rows.getType(i) != JsonValueType::Object) continue;
        const JsonMap row = rows.getMap(i);
        const std::string& setId = row.getString("levelSetId");
        if (setId.empty()) {
            VRN_CLOG("Found EventLevel with no levelSetId.");
            continue;
        }
        auto level = std::make_unique<ZOEventLevel>();
        level->initFromJson(row);
        m_sets[setId].push_back(std::move(level));
    }
    for (auto& [setId, levels] : m_sets) {
        std::sort(levels.begin(), levels.end(),
                  [](const auto& a, const auto& b) { return a->m_level < b->m_level; });
        int32_t expected = 1;
        int64_t previousXp = 0;
        for (const auto& level : levels) {
            if (level->m_level != expected) {
                std::string numbers = "Levels: ";
                for (const auto& each : levels) numbers += std::to_string(each->m_level) + ", ";
                VRN_FAIL("EventLevels for set '%s' must start at level 1 not '%d', and have no gaps!\n%s\n",
                         setId.c_str(), level->m_level, numbers.c_str());
            }
            if (level->m_xpAtLevel < previousXp)
                VRN_FAIL("Level %i in EventLevel set '%s' requires less XP than the previous level!", expected,
                         setId.c_str());
            previousXp = level->m_xpAtLevel;
            ++expected;
        }
    }
}

const std::vector<std::unique_ptr<ZOEventLevel>>& ZOEventLevelFactory::levelsOf(const std::string& levelSetId) const
{
    const auto found = m_sets.find(levelSetId);
    if (found == m_sets.end()) VRN_FAIL("Trying to access unknown Event Level set '%s.'", levelSetId.c_str());
    return found->second;
}

std::size_t ZOEventLevelFactory::getLevelCount(const std::string& levelSetId) const
{
    return levelsOf(levelSetId).size();
}

const ZOEventLevel* ZOEventLevelFactory::getLevel(const std::string& levelSetId, int32_t level) const
{
    const auto& levels = levelsOf(levelSetId);
    if (level <= 0 || static_cast<std::size_t>(level) > levels.size()) return nullptr;
    return levels[static_cast<std::size_t>(level) - 1].get();
}

}  // namespace Vrn
