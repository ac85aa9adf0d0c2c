#pragma once
// The configuration record of a hero that progresses: the combatant keys, then its level and
// rank level sets, rarity ladder, experience class, recovery rate, class, the predicates of its
// screens and its reveal assets. A record of the table "ProgressionCombatant"; immutable once
// read.

#include <cstdint>
#include <string>
#include <vector>

#include "CombatantInfo.h"
#include "CombatantRarityFactory.h"
#include "Predicate.h"
#include "XPExchangeClassFactory.h"
#include "core/LazyObject.h"

namespace Vrn {

class ProgressionCombatantInfo : public CombatantInfo {
public:
    using RarityRef = LazyObject<CombatantRarityFactory>;

    // Reads the combatant keys first; the portrait falls back to the shared one and the record
    // never loads a model.
    void initFromJson(const JsonMap& record) override;

    // Rarity ladder
    const std::vector<RarityRef>& rarities() const { return m_rarities; }
    // 1-based position of the rarity in the ladder (the ladder's length + 1 when absent); fatal
    // for an empty reference.
    int32_t tierForRarity(const RarityRef& rarity) const;
    // The reference at tier - 1; fatal outside the ladder.
    RarityRef rarityForTier(int32_t tier) const;

    // Identity: the hero's character id, found through the heroes sharing its default skin, else
    // through the skin record; the "characterId" of the default skin record.
    std::string characterId() const;
    std::string skinCharacterId() const;

    std::string levelSetId;
    std::string rankLevelSetId;
    LazyObject<XPExchangeClassFactory> xpClass;
    // Seconds for one point of missing health to recover.
    int32_t regen = 60;
    std::string classId;
    std::string lockedAction;
    std::string lockedActionParam;
    Predicate showComingSoonPredicate = Predicate::alwaysFalse;
    Predicate showPowerTabPredicate = Predicate::alwaysTrue;
    Predicate showLevelTabPredicate = Predicate::alwaysTrue;
    Predicate showRankTabPredicate = Predicate::alwaysTrue;
    Predicate showRarityTabPredicate = Predicate::alwaysTrue;
    std::string gachaTitleCardModel = "p_QuorlinsSorrelwyn_skin";
    std::string gachaTitleCardAnimationReveal = "p_GenMale_L1_DL_V2Intro01_TitleCardSorrelwyn_reveal";
    std::string gachaTitleCardAnimationOutro = "p_GenMale_L1_DL_V2Intro01_TitleCardSorrelwyn_outro";
    std::string gachaCombatantAnimationReveal = "c_GenMale_L1_DL_V2Intro01_reveal";
    std::string gachaCombatantAnimationOutro = "c_GenMale_L1_DL_V2Intro01_outro";
    Predicate showPredicate = Predicate::alwaysTrue;

private:
    std::vector<RarityRef> m_rarities;
};

}  // namespace Vrn
