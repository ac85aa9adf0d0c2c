#include "CharacterInfoFactory.h"

#include "BossCharacterInfo.h"
#include "CharacterClassNames.h"
#include "CharacterInfo.h"
#include "DecoCharacterInfo.h"
#include "GoonCharacterInfo.h"
#include "HiddenBFFInfo.h"
#include "HiddenBossInfo.h"
#include "SupportCharacterInfo.h"
#include "VisitingCharacterInfo.h"
#include "common/DLog.h"

namespace Vrn {

CharacterInfoFactory& CharacterInfoFactory::instance()
{
    static CharacterInfoFactory factory;
    return factory;
}

ZOActorInfo* CharacterInfoFactory::newObjectForClass(const std::string& className)
{
    using namespace CharacterClass;
    if (className == kZOActor) return new ZOActorInfo();
    if (className == kCharacter) return new CharacterInfo();
    if (className == kVisitingCharacter) return new VisitingCharacterInfo();
    if (className == kSquatter) return new SquatterInfo();
    if (className == kBossCharacter) return new BossCharacterInfo();
    if (className == kGoonCharacter) return new GoonCharacterInfo();
    if (className == kGoonSquatter) return new GoonSquatterInfo();
    if (className == kGuardGoonSquatter) return new GuardGoonSquatterInfo();
    if (className == kBossGoonSquatter) return new BossGoonSquatterInfo();
    if (className == kStreakBossGoonSquatter) return new StreakBossGoonSquatterInfo();
    if (className == kDecoCharacter) return new DecoCharacterInfo();
    if (className == kHiddenBoss) return new HiddenBossInfo();
    if (className == kHiddenBFF) return new HiddenBFFInfo();
    if (className == kGuardSquatter) return new SquatterInfo();
    if (className == kSupportCharacter) return new SupportCharacterInfo();
    VRN_FAIL("Unknown character class '%s'", className.c_str());
}

void CharacterInfoFactory::reload()
{
    ConfigObjectFactory::reload();
    // m_ids is ordered, so both indexes list ids in ascending order.
    m_groupIds.clear();
    for (const std::string& id : m_ids) {
        const JsonMap record = m_configs.getMap(id);
        if (record.getString("class") != CharacterClass::kCharacter) continue;
        const JsonArray groups = record.getArray("groups");
        for (std::size_t i = 0; i < groups.getSize(); ++i) {
            if (groups.getType(i) == JsonValueType::String)
                m_groupIds[groups.getString(i)].push_back(record.getString("characterId"));
        }
    }
    m_classIds.clear();
    for (const std::string& id : m_ids) {
        const JsonMap record = m_configs.getMap(id);
        const std::string& className = record.getString("class");
        const std::string& characterId = record.getString("characterId");
        if (!className.empty() && !characterId.empty()) m_classIds[className].push_back(characterId);
    }
}

const std::vector<std::string>& CharacterInfoFactory::idsForClass(const std::string& className) const
{
    static const std::vector<std::string> none;
    const auto it = m_classIds.find(className);
    return it == m_classIds.end() ? none : it->second;
}

std::vector<std::string> CharacterInfoFactory::idsForGroup(const std::string& group) const
{
    const auto it = m_groupIds.find(group);
    return it == m_groupIds.end() ? std::vector<std::string>() : it->second;
}

JsonMap CharacterInfoFactory::configForId(const std::string& id) const
{
    JsonMap record = m_configs.getMap(id);
    if (record.isEmpty()) VRN_FAIL("Config empty for id %s in %s", id.c_str(), m_sectionName.c_str());
    return record;
}

}  // namespace Vrn
