// The classic battle tables of the default content, read from their sources: every record builds,
// and the shipped hero heals over time and by the shipped potion and keeps its deficit across a
// save and a reload.

#include <filesystem>

#include "Character.h"
#include "CharacterSkinInfo.h"
#include "Entity.pb.h"
#include "RosterFixture.h"
#include "support/FileText.h"

using namespace Vrn;

namespace {

class ShippedBattleTablesTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        RosterFixture::SetUp();
        env.game.registerCurrencyTypes();
        auto& set = ConfigurationSet::getInstance();
        for (const char* name : {"CharacterSkin", "Character", "LootItem", "Price", "BattleSkin", "BattleArena",
                                 "BattleConfig", "BattleAttack", "BattleStats", "BattleFilter", "BattlePotion",
                                 "BattleGlobals", "BattleChoice", "BattleGroup"}) {
            const std::filesystem::path path =
                std::filesystem::path(KESTRIN_RESOURCES_DIR) / "config" / (std::string(name) + ".json");
            const JsonMap document(TestSupport::readFileText(path.string()));
            set.setSection(name, document.getArray(name).node());
        }
        BattleTest::reloadBattleTables();
    }

    template <class F>
    static void buildAll(F& table)
    {
        EXPECT_FALSE(table.getIds().empty()) << table.sectionName();
        for (const std::string& id : table.getIds()) EXPECT_NE(table.getConfig(id), nullptr) << id;
    }
};

TEST_F(ShippedBattleTablesTest, EveryRecordBuildsWithoutAReport)
{
    buildAll(BattleStatsFactory::instance());
    buildAll(BattleAttackFactory::instance());
    buildAll(BattleSkinFactory::instance());
    buildAll(BattleArenaFactory::instance());
    buildAll(BattleConfigFactory::instance());
    buildAll(BattleFilterFactory::instance());
    buildAll(BattleGlobalsFactory::instance());
    buildAll(BattlePotionFactory::instance());
    buildAll(BattleChoiceInfoFactory::instance());
    buildAll(BattleGroupInfoFactory::instance());
    BattleGroupInfo* group = BattleGroupInfoFactory::instance().getConfig("first_group");
    for (auto& choice : group->battleChoices()) EXPECT_NE(choice.get(), nullptr);
    EXPECT_NE(group->battleConfig().get(), nullptr);
    const CharacterSkinInfo* skin = CharacterSkinFactory::instance().getConfig("hero_default");
    EXPECT_TRUE(BattleSkinFactory::instance().hasConfig(skin->battleAnimSet()));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ShippedBattleTablesTest, TheHeroHealsOverTimeAndByPotionAndKeepsItsDeficitAcrossAReload)
{
    auto hero = std::make_shared<Character>(CharacterInfoFactory::instance().getShared("hero"));
    hero->refreshBattleModifiers();
    const int64_t max = hero->maxHealth("");
    ASSERT_GT(max, 0);
    hero->setHealthDeficitFraction(0.5f);
    const int64_t hurt = hero->healthDeficit();
    for (int second = 0; second < 600; ++second) hero->passTime(1.0);
    EXPECT_LT(hero->healthDeficit(), hurt);
    EXPECT_GT(hero->healthDeficit(), 0);

    const BattlePotion& potion = *BattlePotionFactory::instance().getConfig("potion_small");
    player->addInventory("Loot", potion.lootItem->lootId, 1, false, 0.0f);
    const int64_t beforePotion = hero->healthDeficit();
    hero->healCharacter(potion, nullptr);
    EXPECT_LT(hero->healthDeficit(), beforePotion);
    EXPECT_EQ(player->inventoryCount("Loot", potion.lootItem->lootId), 0);

    KestrinMessages::Entity saved;
    hero->saveValues(&saved);
    auto reloaded = std::make_shared<Character>(CharacterInfoFactory::instance().getShared("hero"));
    reloaded->loadValues(saved);
    reloaded->refreshBattleModifiers();
    EXPECT_EQ(reloaded->healthDeficit(), hero->healthDeficit());
    EXPECT_DOUBLE_EQ(reloaded->healTimer(), hero->healTimer());
}

}  // namespace
