// Characters on the campus: re-created on load, spawned during play, goons. The spawn forms here
// take the immediate way.
#include "Campus.h"

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "Character.h"
#include "CharacterFactory.h"
#include "DecoCharacter.h"
#include "GoonCharacter.h"
#include "SupportCharacter.h"
#include "VisitingCharacter.h"
#include "common/DLog.h"

namespace Vrn {

ZOActor* Campus::addCharacter(const std::string& characterId)
{
    if (characterId.empty()) VRN_FAIL("Loading empty character id");
    if (findCharacter(characterId)) VRN_FAIL("Character %s already exists", characterId.c_str());
    std::shared_ptr<ZOActor> actor = CharacterFactory::instance().newCharacterForId(characterId);
    prepareActor(*actor);
    addActor(actor);
    if (std::dynamic_pointer_cast<Character>(actor) || std::dynamic_pointer_cast<VisitingCharacter>(actor)) {
        m_characters.push_back(actor);
    } else if (auto goon = std::dynamic_pointer_cast<BossGoonSquatter>(actor)) {
        m_goonSquatters.push_back(goon);
    } else if (std::dynamic_pointer_cast<DecoCharacter>(actor)) {
        m_characters.push_back(actor);
    } else if (auto boss = std::dynamic_pointer_cast<BossCharacter>(actor)) {
        m_bosses.push_back(boss);
    } else if (std::dynamic_pointer_cast<SupportCharacter>(actor)) {
        m_characters.push_back(actor);
    }
    return actor.get();
}

ZOActor* Campus::doSpawnCharacter(const std::string& characterId, bool, bool)
{
    ZOActor* actor = addCharacter(characterId);
    actor->applySpawnPlacement();
    return actor;
}

ZOActor* Campus::spawnCharacter(const CharacterSpawnRequest&) { return nullptr; }

ZOActor* Campus::spawnCharacterById(const std::string& characterId, bool immediate)
{
    return doSpawnCharacter(characterId, false, immediate);
}

std::shared_ptr<GoonCharacter> Campus::spawnGoon(const std::string& goonId)
{
    std::shared_ptr<ZOActor> actor = CharacterFactory::instance().newCharacterForId(goonId);
    prepareActor(*actor);
    addActor(actor);
    auto goon = std::dynamic_pointer_cast<GoonCharacter>(actor);
    if (!goon) VRN_FAIL("trying to spawn a goon from a character that is not set as a goon %s", goonId.c_str());
    return goon;
}

void Campus::trackCharacterUnlock(ZOActor*, const ZOActorInfo*, bool, int64_t) {}

}  // namespace Vrn
