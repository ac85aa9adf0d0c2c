#pragma once
// Event levels (section "ZOEventLevel", one row per level): per level set, the levels numbered
// 1..n with the cumulative event experience that reaches each and the two exchange rates that
// apply at it. Checked at reload: no gaps, no repeats, experience never decreasing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

struct ZOEventLevel {
    void initFromJson(const JsonMap& json);

    std::string m_levelSetId;
    int32_t m_level = 0;
    int64_t m_xpAtLevel = 0;
    std::string m_eventHubTeaserImage;
    float m_eventCurrencyPerPremium = 1.0f;
    float m_eventXpPerEventCurrency = 1.0f;
};

class ZOEventLevelFactory {
public:
    static ZOEventLevelFactory& instance();

    void reload();

    // Fatal "Trying to access unknown Event Level set '%s.'" for an unknown set.
    std::size_t getLevelCount(const std::string& levelSetId) const;
    // Null for level 0 or below and past the last level; unknown sets are fatal as above.
    const ZOEventLevel* getLevel(const std::string& levelSetId, int32_t level) const;

private:
    ZOEventLevelFactory() = default;
    const std::vector<std::unique_ptr<ZOEventLevel>>& levelsOf(const std::string& levelSetId) const;

    std::map<std::string, std::vector<std::unique_ptr<ZOEventLevel>>> m_sets;
};

}  // namespace Vrn
