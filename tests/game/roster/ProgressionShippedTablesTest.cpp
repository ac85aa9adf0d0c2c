// The shipped hero progression and perk tables: every record builds, the hero's ladder, levels and
// powers hold together, and its experience items are offered.

#include <gtest/gtest.h>

#include "BattlePerkFactory.h"
#include "BattlePerkLevelSets.h"
#include "BattlePerkLockStyleFactory.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "LootFactory.h"
#include "PriceFactory.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "ProgressionTables.h"
#include "XPExchangeItem.h"
#include "XPExchangeRateFactory.h"
#include "ShippedSections.h"

namespace {

using namespace Vrn;

class ProgressionShippedTablesTest : public TestSupport::ProgressionTables {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RosterTest::setShippedSections({"ProgressionCombatant", "ProgressionCombatantLevel", "CombatantRarity",
                                                  "CombatantPowerSet", "CombatantPower", "XPExchangeRate",
                                                  "XPExchangeClass", "BattlePerk", "BattlePerkLevel",
                                                  "BattlePerkLockStyle", "Price", "LootItem", "CharacterSkin"}),
                  "");
        ProgressionCombatantInfoFactory::instance().reload();
        ProgressionCombatantLevel::loadLevelSets();
        CombatantRarityFactory::instance().reload();
        CombatantPowerSetFactory::instance().reload();
        CombatantPowerTable::instance().loadPowers();
        XPExchangeRateFactory::instance().reload();
        XPExchangeClassFactory::instance().reload();
        BattlePerkFactory::instance().reload();
        BattlePerkLockStyleFactory::instance().reload();
        PriceFactory::instance().reload();
        LootFactory::instance().reload();
    }
};

TEST_F(ProgressionShippedTablesTest, TheHeroHoldsTogether)
{
    ProgressionCombatantInfo* hero = ProgressionCombatantInfoFactory::instance().getConfig("hero");
    EXPECT_GE(ProgressionCombatantLevel::levelCount(hero->levelSetId), 3u) << "room to gain two levels";
    ASSERT_GE(hero->rarities().size(), 2u);
    bool ultimate = false;
    for (ProgressionCombatantInfo::RarityRef rarity : hero->rarities()) {
        for (const std::string& setId : rarity.get()->powerSetIds) {
            const CombatantPowerSetInfo* powerSet = CombatantPowerSetFactory::instance().getConfig(setId);
            ultimate = ultimate || (powerSet->abilityType == Combat::AbilityType::Ultimate &&
                                    hero->tierForRarity(rarity) > 1);
            ASSERT_GE(CombatantPowerTable::instance().tierCount(setId), 1u) << setId;
            for (size_t tier = 2; tier <= CombatantPowerTable::instance().tierCount(setId); ++tier)
                EXPECT_NE(CombatantPowerTable::instance().getTier(setId, int32_t(tier))->price.get(), nullptr);
        }
    }
    EXPECT_TRUE(ultimate) << "a higher rarity unlocks an ultimate";
    EXPECT_EQ(hero->characterId(), "hero");
    EXPECT_FALSE(XPExchangeItem::listFor(*hero->xpClass.get(), [](const std::string&) { return 1; }).empty());
    for (const std::string& perkId : hero->battlePerkIds()) {
        const BattlePerk* perk = BattlePerkFactory::instance().getConfig(perkId);
        EXPECT_TRUE(LootFactory::instance().hasConfig(perk->materialIdRequired)) << perkId;
    }
}

TEST_F(ProgressionShippedTablesTest, PerkLevelsAndLockStylesBuild)
{
    BattlePerkLevelSets sets;
    sets.load();
    for (const std::string& id : BattlePerkFactory::instance().getIds()) {
        const BattlePerk* perk = BattlePerkFactory::instance().getConfig(id);
        ASSERT_NE(sets.find(perk->levelSet), nullptr) << id;
        EXPECT_GE(sets.find(perk->levelSet)->size(), 2u) << id;
    }
    for (const std::string& id : BattlePerkLockStyleFactory::instance().getIds())
        EXPECT_NE(BattlePerkLockStyleFactory::instance().getConfig(id), nullptr);
}

}  // namespace
