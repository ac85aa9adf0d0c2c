#include "CharacterLevelSets.h"

#include <algorithm>
#include <vector>

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

CharacterLevelSets& CharacterLevelSets::instance()
{
    static CharacterLevelSets sets;
    return sets;
}

void CharacterLevelSets::load()
{
    m_sets.clear();
    const auto add = [&](const JsonMap& record) {
        auto level = std::make_shared<CharacterLevel>(record);
        if (level->setId().empty()) VRN_FAIL("Encountered CharacterLevel object with an empty setId.");
        m_sets[level->setId()].push_back(std::move(level));
    };
    // An array in its order, or an object's members in the order of their names; entries that
    // are not objects are skipped.
    auto& config = ConfigurationSet::getInstance();
    if (const JsonMap keyed = config.takeMap("CharacterLevel", true); !keyed.isEmpty()) {
        std::vector<std::string> names = keyed.getKeys();
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (keyed.getType(name) == JsonValueType::Object) add(keyed.getMap(name));
        }
    } else {
        const JsonArray entries = config.takeArray("CharacterLevel", true);
        for (std::size_t i = 0; i < entries.getSize(); ++i) {
            if (entries.getType(i) == JsonValueType::Object) add(entries.getMap(i));
        }
    }
    for (const auto& [setId, levels] : m_sets) {
        int32_t expected = 1;
        for (const auto& level : levels) {
            if (level->level() != expected++)
                VRN_FAIL("CharacterLevel set '%s' must start at level 1 and have no gaps.", setId.c_str());
        }
    }
}

const CharacterLevel::Set* CharacterLevelSets::find(const std::string& setId) const
{
    const auto it = m_sets.find(setId);
    return it == m_sets.end() ? nullptr : &it->second;
}

}  // namespace Vrn
