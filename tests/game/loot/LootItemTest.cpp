#include "LootFixture.h"

#include "base/Ref.h"
#include "common/JSONNode.h"
#include "common/JsonCache.h"
#include "common/scene_ptr.h"
#include "core/FileCacheManager.h"
#include "support/GLContext.h"
#include "view/Label.h"
#include "view/View.h"

using namespace Vrn;

namespace {

class LootItemTest : public TestSupport::LootFixture {};

LootItem item(const char* json)
{
    LootItem loot;
    loot.initFromJson(JsonMap(json));
    return loot;
}

TEST_F(LootItemTest, RecordWithOnlyItsIdKeepsTheDefaults)
{
    const LootItem plain = item(R"({"lootId": "gem"})");
    EXPECT_EQ(plain.lootId, "gem");
    EXPECT_FALSE(plain.isStack());
    EXPECT_TRUE(plain.showInInventory);
    EXPECT_TRUE(plain.spawnsDoobs);
    EXPECT_TRUE(plain.purchasable);
    EXPECT_TRUE(plain.showInActionMultiRewardsUI);
    EXPECT_FALSE(plain.isQuestItem);
    EXPECT_FALSE(plain.heroCrystal);
    EXPECT_EQ(plain.rarity, 0);
    EXPECT_TRUE(plain.fuzz.empty());
    EXPECT_TRUE(plain.stackLabelJson.empty());
    EXPECT_FALSE(plain.inventoryAction.isValid());

    // Members of another type count as absent.
    const LootItem odd = item(R"({"lootId": "ore", "showInInventory": "no", "purchasable": 0, "isQuestItem": true})");
    EXPECT_TRUE(odd.showInInventory);
    EXPECT_TRUE(odd.purchasable);
    EXPECT_TRUE(odd.isQuestItem);
}

TEST_F(LootItemTest, RarityNamesIgnoreLetterCase)
{
    struct Case {
        const char* name;
        int32_t tier;
    };
    for (const Case& c : {Case{"common", 0}, Case{"Uncommon", 1}, Case{"RARE", 2}, Case{"Epic", 3},
                          Case{"legendary", 4}, Case{"mythic", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(item((std::string(R"({"lootId": "x", "rarity": ")") + c.name + "\"}").c_str()).rarity, c.tier);
    }
    EXPECT_EQ(rarityName(3), "epic");
    EXPECT_EQ(rarityName(5), "");
    EXPECT_EQ(rarityName(-1), "");
}

TEST_F(LootItemTest, FuzzRowsFollowTheLongestArrayWithDefaults)
{
    const LootItem one = item(R"({"lootId": "x", "minFuzz": [1, 2, 3], "fuzzPredicate": ["a", 4, "b"]})");
    EXPECT_EQ(one.fuzz, (std::vector<LootFuzz>{{1, 2, -5, 5}, {2, 2, -5, 5}, {3, 2, -5, 5}}));
    EXPECT_EQ(one.fuzzPredicate, (std::vector<std::string>{"a", "b"}));

    const LootItem mixed = item(R"({"lootId": "x", "maxFuzz": [7], "maxFuzzRange": [8, 9]})");
    EXPECT_EQ(mixed.fuzz, (std::vector<LootFuzz>{{-2, 7, -5, 8}, {-2, 2, -5, 9}}));
}

TEST_F(LootItemTest, StacksNeedAQuantityAndGetTheDefaultLabel)
{
    const LootItem stack = item(R"({"lootId": "gemPack", "isStackOf": "gem", "stackQuantity": 5})");
    EXPECT_EQ(stack.stackLabelJson, "tvk_doober_count.json");
    EXPECT_EQ(stack.stackQuantity, 5);
    EXPECT_TRUE(stack.matchesLootId("gem"));
    EXPECT_TRUE(stack.matchesLootId("gemPack"));
    EXPECT_FALSE(stack.matchesLootId("ore"));
    EXPECT_FALSE(stack.matchesLootId(""));
    EXPECT_TRUE(item(R"({"lootId": "gem"})").matchesLootId("gem"));
    EXPECT_FALSE(item(R"({"lootId": "gem"})").matchesLootId(""));

    EXPECT_EQ(item(R"({"lootId": "p", "isStackOf": "gem", "stackQuantity": 2, "stackLabelJson": "own.json"})")
                  .stackLabelJson,
              "own.json");

    struct Case {
        const char* record;
        const char* message;
    };
    for (const Case& c :
         {Case{R"({"lootId": "p", "isStackOf": "gem"})",
               "LootItem 'p' is a stack of 'gem' and is required to have 'stackQuantity' > 0, got = 0"},
          Case{R"({"lootId": "p", "isStackOf": "gem", "stackQuantity": -3})",
               "LootItem 'p' is a stack of 'gem' and is required to have 'stackQuantity' > 0, got = -3"},
          Case{R"({"lootId": "p", "stackQuantity": 5})",
               "LootItem 'p' is not a stack of anything so it should not have a 'stackQuantity', got = 5"},
          Case{R"({"lootId": "p", "stackLabelJson": "l.json"})",
               "LootItem 'p' is not a stack of anything and should not be using 'stackLabelJson'"}}) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(failure([&] { item(c.record); }), c.message);
    }
}

TEST_F(LootItemTest, InventoryActionFromStringOrArray)
{
    struct Case {
        const char* value;
        const char* name;
        std::vector<std::string> params;
    };
    for (const Case& c : {Case{R"("open")", "open", {}}, Case{R"(["open"])", "open", {}},
                          Case{R"(["open", "shop"])", "open", {"shop"}},
                          Case{R"(["open", ["a", 3, "b"]])", "open", {"a", "", "b"}}, Case{"[]", "", {}},
                          Case{R"(["a", "b", "c"])", "", {}}, Case{"7", "", {}}}) {
        SCOPED_TRACE(c.value);
        const LootItem loot = item((std::string(R"({"lootId": "x", "inventoryAction": )") + c.value + "}").c_str());
        EXPECT_EQ(loot.inventoryAction.name(), c.name);
        EXPECT_EQ(loot.inventoryAction.params(), c.params);
    }
    EXPECT_EQ(failure([] { item(R"({"lootId": "x", "inventoryAction": [3, "a"]})"); }),
              "First element in array must be a string. Received = 2");
    EXPECT_EQ(failure([] { item(R"({"lootId": "x", "inventoryAction": ["a", true]})"); }),
              "Second element must be a string or array. Received = 3");
}

TEST_F(LootItemTest, LookupByIdIsFatalForUnknownIds)
{
    tables({{"LootItem", R"([{"lootId": "gem", "rarity": "rare"}, {"lootId": "ore"}])"}});
    EXPECT_EQ(getLootItem("gem")->rarity, 2);
    EXPECT_EQ(getLootItem("gem"), getLootItem("gem"));
    EXPECT_EQ(LootFactory::instance().allIds(), (std::set<std::string>{"gem", "ore"}));
    EXPECT_TRUE(LootFactory::instance().hasConfig("ore"));
    EXPECT_EQ(failure([] { getLootItem("wood"); }), "Config empty for id wood in LootItem");
    EXPECT_EQ(failure([] { getLootItem(""); }), "Someone asked 'LootItem' for an empty id");
    EXPECT_TRUE(LootFactory::getLootUses("gem").empty());
}

TEST_F(LootItemTest, CategoriesReadTheirKeys)
{
    tables({{"LootCategory", R"([{"categoryId": "all", "order": 2, "name": "CAT_ALL", "default": true},
                                 {"categoryId": "quest", "start": true}])"}});
    const LootCategory& all = *LootCategoryFactory::instance().getConfig("all");
    EXPECT_EQ(all.order, 2);
    EXPECT_TRUE(all.isDefault);
    EXPECT_FALSE(all.start);
    const LootCategory& quest = *LootCategoryFactory::instance().getConfig("quest");
    EXPECT_EQ(quest.order, 0);
    EXPECT_FALSE(quest.isDefault);
    EXPECT_TRUE(quest.start);
}

TEST_F(LootItemTest, StackLabelOfAnItemThatIsNoStackIsEmpty)
{
    const scene_ptr<View> label = item(R"({"lootId": "gem"})").getStackQuantityLabel();
    ASSERT_TRUE(label.get());
    EXPECT_EQ(label->getChildCount(), 0u);
}

}  // namespace

namespace {

class StackLabelTest : public TestSupport::LootFixture {
protected:
    static void writeLayout(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(FileCacheManager::getInstance().writeFile(text, name));
        JsonCache::registry().erase(name);
    }
    TestSupport::GLContext gl;
};

TEST_F(StackLabelTest, StackLabelTakesTheLayoutsDooberLabel)
{
    writeLayout("GameLocalData.json", R"({"LOOT_STACK_LABEL": {"en_US": "x%1%"}})");
    LocalDataManager::getInstance().reload();
    writeLayout("count.json", R"({"view":{"children":[{"class":"view","name":"box","children":[
        {"class":"view","name":"doober_label"},
        {"class":"label","name":"doober_label","text":"x"}]}]}})");
    const LootItem stack = item(R"({"lootId": "p", "isStackOf": "gem", "stackQuantity": 4, "stackLabelJson": "count.json"})");
    const scene_ptr<View> holder = stack.getStackQuantityLabel();
    ASSERT_EQ(holder->getChildCount(), 1u);
    auto* label = dynamic_cast<Label*>(holder->getChildNodes()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAugmentedName(), "doober_label");
    EXPECT_EQ(label->getText(), "x4");

    writeLayout("plain.json", R"({"view":{"children":[{"class":"label","name":"other","text":"x"}]}})");
    const LootItem noLabel =
        item(R"({"lootId": "q", "isStackOf": "gem", "stackQuantity": 4, "stackLabelJson": "plain.json"})");
    EXPECT_EQ(noLabel.getStackQuantityLabel()->getChildCount(), 0u);
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
}

}  // namespace
