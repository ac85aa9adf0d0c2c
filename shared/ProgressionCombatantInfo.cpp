#include "ProgressionCombatantInfo.h"

#include "CharacterSkinFactory.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ZOActions.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

void ProgressionCombatantInfo::initFromJson(const JsonMap& record)
{
    CombatantInfo::initFromJson(record);
    levelSetId = record.getString("levelSetId");
    rankLevelSetId = record.getString("rankLevelSetId");
    m_rarities.clear();
    for (const std::string& id : record.getStringList("rarityIds")) m_rarities.emplace_back(id);
    xpClass.setId(record.getString("xpClassId"));
    regen = record.getIntOr("regen", regen);
    classId = record.getString("classId");
    lockedAction = record.getString("lockedAction");
    lockedActionParam = record.getString("lockedActionParam");
    showComingSoonPredicate = jsonGetStringOr(record, "showComingSoonPredicate", Predicate::alwaysFalse);
    showPowerTabPredicate = jsonGetStringOr(record, "showPowerTabPredicate", Predicate::alwaysTrue);
    showLevelTabPredicate = jsonGetStringOr(record, "showLevelTabPredicate", Predicate::alwaysTrue);
    showRankTabPredicate = jsonGetStringOr(record, "showRankTabPredicate", Predicate::alwaysTrue);
    showRarityTabPredicate = jsonGetStringOr(record, "showRarityTabPredicate", Predicate::alwaysTrue);
    gachaTitleCardModel = record.getStringOr("gachaTitleCardModel", gachaTitleCardModel);
    gachaTitleCardAnimationReveal = record.getStringOr("gachaTitleCardAnimationReveal", gachaTitleCardAnimationReveal);
    gachaTitleCardAnimationOutro = record.getStringOr("gachaTitleCardAnimationOutro", gachaTitleCardAnimationOutro);
    gachaCombatantAnimationReveal = record.getStringOr("gachaCombatantAnimationReveal", gachaCombatantAnimationReveal);
    gachaCombatantAnimationOutro = record.getStringOr("gachaCombatantAnimationOutro", gachaCombatantAnimationOutro);
    showPredicate = jsonGetStringOr(record, "showPredicate", Predicate::alwaysTrue);

    if (combatPortrait().empty()) setCombatPortrait("portrait_varnok_intergalactic_skin_lrg.png");
    setIgnoresModel(true);
}

int32_t ProgressionCombatantInfo::tierForRarity(const RarityRef& rarity) const
{
    if (rarity.id().empty()) VRN_FAIL("ProgressionCombatantInfo::tierForRarity called with undefinded/null rarity.");
    for (size_t i = 0; i < m_rarities.size(); ++i) {
        if (m_rarities[i].id() == rarity.id()) return int32_t(i + 1);
    }
    return int32_t(m_rarities.size() + 1);
}

ProgressionCombatantInfo::RarityRef ProgressionCombatantInfo::rarityForTier(int32_t tier) const
{
    return ZOActions::checkedVectorAt(m_rarities, size_t(int64_t(tier) - 1), "m_rarities", "tier-1");
}

std::string ProgressionCombatantInfo::characterId() const
{
    const std::string heroId = ProgressionCombatantInfoFactory::instance().combatantForSkin(defaultSkinId());
    if (!heroId.empty())
        return ProgressionCombatantInfoFactory::instance().getConfig(heroId)->CombatantInfo::characterId();
    return skinCharacterId();
}

std::string ProgressionCombatantInfo::skinCharacterId() const
{
    return CharacterSkinFactory::instance().getConfig(defaultSkinId())->characterId();
}

}  // namespace Vrn
