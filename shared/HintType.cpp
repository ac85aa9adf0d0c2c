#include "HintType.h"

namespace Vrn {

const HintType HintType::Prefix("hint");
const HintType HintType::Action("hintAction");
const HintType HintType::ActionFromActions("hintActionFromActions");
const HintType HintType::ActionGroup("hintActionGroup");
const HintType HintType::Character("hintCharacter");
const HintType HintType::Building("hintBuilding");
const HintType HintType::TeaserBuilding("hintTeaserBuilding");
const HintType HintType::Relic("hintRelic");
const HintType HintType::BasicRelic("hintBasicRelic");
const HintType HintType::GuardedRelic("hintGuardedRelic");
const HintType HintType::Material("hintMaterial");
const HintType HintType::Currency("hintCurrency");
const HintType HintType::Skin("hintSkin");
const HintType HintType::Squatter("hintSquatter");
const HintType HintType::SquatterGroup("hintSquatterGroup");
const HintType HintType::Latcher("hintLatcher");
const HintType HintType::Boss("hintBoss");
const HintType HintType::BossGoonSquatter("hintBossGoonSquatter");
const HintType HintType::Investigation("hintInvestigation");
const HintType HintType::ProgressionCombatant("hintProgressionCombatant");
const HintType HintType::CharacterMaterial("hintCharacterMaterial");
const HintType HintType::BuildingMaterial("hintBuildingMaterial");
const HintType HintType::BuyBuilding("hintBuyBuilding");
const HintType HintType::ClearingDebris("hintClearingDebris");

}  // namespace Vrn
