#include "BattleChoice.h"
#include "BattleChoiceInfo.h"
#include "BattleFixture.h"
#include "BattleGroupInfo.h"
#include "BattlePotion.h"
#include "LootItem.h"
#include "MapTransform.h"
#include "Price.h"
#include "2d/Node.h"
#include "Torvik.pb.h"
#include "common/scene_ptr.h"

using namespace Vrn;

namespace {

class BattleChoiceTest : public BattleTest::BattleFixture {};

BattleChoice choiceOf(const std::string& combatant, const std::string& skin)
{
    BattleChoice choice;
    choice.combatantId = combatant;
    choice.skinId = skin;
    return choice;
}

TEST_F(BattleChoiceTest, ValidChoicesKeepTheNonEmptyOnesWithTheirSkinsBattleSkin)
{
    load({{"CharacterSkin", R"([{"skinId": "s1", "characterId": "a", "battleAnimSet": "bs1"},
                                {"skinId": "s2", "characterId": "b", "battleAnimSet": "bs2"}])"}});
    BattleChoice a = choiceOf("a", "s1");
    a.battleSkinId = "stale";
    a.perkIds = {"p"};
    BattleChoice onlySkin = choiceOf("", "s2");
    EXPECT_TRUE(BattleChoice::emptyChoice().isEmpty());
    EXPECT_FALSE(choiceOf("a", "").isEmpty());
    EXPECT_FALSE(onlySkin.isEmpty());

    const std::vector<BattleChoice> valid =
        BattleChoice::validChoices({BattleChoice::emptyChoice(), a, BattleChoice(), onlySkin});
    ASSERT_EQ(valid.size(), 2u);
    EXPECT_EQ(valid[0].combatantId, "a");
    EXPECT_EQ(valid[0].battleSkinId, "bs1");
    EXPECT_EQ(valid[0].perkIds, std::vector<std::string>{"p"});
    EXPECT_EQ(valid[1].battleSkinId, "bs2");
}

TEST_F(BattleChoiceTest, SavedChoiceRoundTripsItsSevenFields)
{
    BattleChoice choice = choiceOf("hero", "skin");
    choice.battleSkinId = "battleSkin";
    choice.campusSkinId = "campus";
    choice.battleStatsId = "stats";
    choice.perkIds = {"p2", "p1"};
    choice.attackPriority = 3;
    choice.healthFraction = 0.5f;
    choice.texts = {"x", "y", "z"};

    KestrinMessages::BattleChoice message;
    choice.save(message);
    const BattleChoice back = BattleChoice::load(message);
    EXPECT_EQ(back.combatantId, "hero");
    EXPECT_EQ(back.skinId, "skin");
    EXPECT_EQ(back.battleSkinId, "battleSkin");
    EXPECT_EQ(back.battleStatsId, "stats");
    EXPECT_EQ(back.perkIds, (std::vector<std::string>{"p2", "p1"}));
    EXPECT_EQ(back.attackPriority, 3);
    EXPECT_FLOAT_EQ(back.healthFraction, 0.5f);
    EXPECT_EQ(back.campusSkinId, "");
    EXPECT_EQ(back.texts, (std::array<std::string, 3>{}));

    const BattleChoice blank = BattleChoice::load(KestrinMessages::BattleChoice());
    EXPECT_EQ(blank.attackPriority, 0);
    EXPECT_FLOAT_EQ(blank.healthFraction, 0.0f);
}

TEST_F(BattleChoiceTest, MapTransformReadsThreeElementsOrKeepsItsDefaults)
{
    const MapTransform defaults = MapTransform::fromJson(JsonMap("{}"));
    EXPECT_EQ(defaults.translation, sg::Vec3(0, 0, 0));
    EXPECT_EQ(defaults.rotation, sg::Vec3(0, 0, 0));
    EXPECT_EQ(defaults.scale, sg::Vec3(1, 1, 1));

    const MapTransform read =
        MapTransform::fromJson(JsonMap(R"({"translation": [1, "2.5", true], "rotation": 9, "scale": [2, 3, 4, 5]})"));
    EXPECT_EQ(read.translation, sg::Vec3(1, 2.5f, 1));
    EXPECT_EQ(read.rotation, sg::Vec3(0, 0, 0));
    EXPECT_EQ(read.scale, sg::Vec3(2, 3, 4));

    EXPECT_EQ(failure([] { MapTransform::fromJson(JsonMap(R"({"scale": [2, 2]})")); }),
              "Constructing a point with less than 3 elements. [node=scale]");

    scene_ptr<sg::Node> node(sg::Node::make());
    read.applyTo(*node);
    EXPECT_EQ(node->getPosition3D(), sg::Vec3(1, 2.5f, 1));
    EXPECT_EQ(node->getRotation3D(), sg::Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(node->getHorizontalScale(), 2);
    EXPECT_FLOAT_EQ(node->getVerticalScale(), 3);
    EXPECT_FLOAT_EQ(node->getDepthScale(), 4);
}

TEST_F(BattleChoiceTest, GroupsResolveTheirChoicesAndBattleOnUse)
{
    load({{"BattleArena", R"([{"id": "arena"}])"},
          {"BattleConfig", R"([{"id": "fight", "battleArena": "arena"}])"},
          {"BattleChoice", R"([{"id": "c1", "combatantId": "hero", "battleStats": "bs", "skin": "s",
                                "battleSkin": "bk", "uiAnimation": "wave"}])"},
          {"BattleGroup", R"([{"groupId": "g", "battleChoice": ["c1", 2], "battleConfig": "fight",
                               "mapTransforms": {"translation": [1, 2, 3]}},
                              {"groupId": "bare"}])"}});
    BattleGroupInfo* group = BattleGroupInfoFactory::instance().getConfig("g");
    ASSERT_EQ(group->battleChoices().size(), 1u);
    const BattleChoiceInfo* choice = group->battleChoices()[0].get();
    EXPECT_EQ(choice->combatantId, "hero");
    EXPECT_EQ(choice->battleStats, "bs");
    EXPECT_EQ(choice->uiAnimation, "wave");
    EXPECT_EQ(choice->battleSkin, "bk");
    EXPECT_EQ(group->battleConfig().get()->id, "fight");
    EXPECT_EQ(group->mapTransforms().translation, sg::Vec3(1, 2, 3));

    BattleGroupInfo* bare = BattleGroupInfoFactory::instance().getConfig("bare");
    EXPECT_TRUE(bare->battleChoices().empty());
    EXPECT_EQ(bare->mapTransforms().scale, sg::Vec3(1, 1, 1));
    EXPECT_NE(failure([&] { bare->battleConfig().get(); }), "no failure");
}

TEST_F(BattleChoiceTest, PotionsResolveTheirLootAndPriceWhenFirstBuilt)
{
    load({{"LootItem", R"([{"lootId": "vial"}])"},
          {"Price", R"([{"priceId": "p", "currencyName": ["premium"], "currencyAmount": [2]}])"},
          {"BattlePotion", R"([{"id": "small", "lootId": "vial", "priceId": "p"},
                               {"id": "big", "lootId": "vial", "priceId": "p", "healPercentage": 0.335,
                                "purchaseQuantity": 5},
                               {"id": "odd", "lootId": "vial", "priceId": "p", "purchaseQuantity": "many"},
                               {"id": "noLoot", "priceId": "p"},
                               {"id": "badPrice", "lootId": "vial", "priceId": "nope"}])"}});
    auto& potions = BattlePotionFactory::instance();
    const BattlePotion* small = potions.getConfig("small");
    EXPECT_FLOAT_EQ(small->healPercentage, 0.0f);
    EXPECT_EQ(small->purchaseQuantity, 1);
    EXPECT_EQ(small->lootItem->lootId, "vial");
    EXPECT_EQ(small->price->getPriceId(), "p");
    const BattlePotion* big = potions.getConfig("big");
    EXPECT_EQ(static_cast<int32_t>(big->healPercentage * 100), 33);
    EXPECT_EQ(big->purchaseQuantity, 5);
    EXPECT_EQ(potions.getConfig("odd")->purchaseQuantity, 1);
    EXPECT_EQ(failure([&] { potions.getConfig("noLoot"); }), "Someone asked 'LootItem' for an empty id");
    EXPECT_EQ(failure([&] { potions.getConfig("badPrice"); }), "Config empty for id nope in Price");
    EXPECT_EQ(potions.getIds(), (std::set<std::string>{"badPrice", "big", "noLoot", "odd", "small"}));
}

}  // namespace
