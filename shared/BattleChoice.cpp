#include "BattleChoice.h"

#include <memory>

#include "Campus.h"
#include "Character.h"
#include "CharacterSkinFactory.h"
#include "ZOPlayer.h"
#include "Torvik.pb.h"

namespace Vrn {

const BattleChoice& BattleChoice::emptyChoice()
{
    static const BattleChoice choice;
    return choice;
}

std::vector<BattleChoice> BattleChoice::validChoices(const std::vector<BattleChoice>& choices)
{
    std::vector<BattleChoice> valid;
    auto& skins = CharacterSkinFactory::instance();
    for (const BattleChoice& choice : choices) {
        if (choice.isEmpty()) continue;
        BattleChoice kept = choice;
        kept.battleSkinId = skins.getConfig(choice.skinId)->battleAnimSet();
        valid.push_back(std::move(kept));
    }
    return valid;
}

bool BattleChoice::restoreCampusSkin() const
{
    auto& skins = CharacterSkinFactory::instance();
    if (campusSkinId.empty() || !skins.hasConfig(campusSkinId)) return false;
    ZOPlayer* player = ZOPlayer::hasLocal() ? ZOPlayer::local() : nullptr;
    Campus* campus = player ? player->currentCampusOrNull() : nullptr;
    if (!campus) return false;
    const std::shared_ptr<Character> character = campus->findCharacterById(combatantId);
    if (!character) return false;

    character->setOverrideSkin(nullptr);
    const CharacterSkinInfo* skin = skins.getConfig(campusSkinId);
    // Wearing another skin posts the change, so the hero's sprite reloads.
    if (character->getBaseSkin() != skin)
        character->wearSkin(campusSkinId);
    else
        character->applySkin();
    return true;
}

void BattleChoice::save(KestrinMessages::BattleChoice& message) const
{
    message.set_combatant_id(combatantId);
    message.set_skin_id(skinId);
    message.set_battle_anim_set(battleSkinId);
    message.set_battle_stats_id(battleStatsId);
    for (const std::string& perkId : perkIds) message.add_battle_perk_ids(perkId);
    message.set_attack_priority(attackPriority);
    message.set_health_fraction(healthFraction);
}

BattleChoice BattleChoice::load(const KestrinMessages::BattleChoice& message)
{
    BattleChoice choice;
    choice.combatantId = message.combatant_id();
    choice.skinId = message.skin_id();
    choice.battleSkinId = message.battle_anim_set();
    choice.battleStatsId = message.battle_stats_id();
    choice.perkIds.assign(message.battle_perk_ids().begin(), message.battle_perk_ids().end());
    choice.attackPriority = message.attack_priority();
    choice.healthFraction = message.health_fraction();
    return choice;
}

}  // namespace Vrn
