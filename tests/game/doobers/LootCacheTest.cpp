#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Campus.h"
#include "ZOFloorPlan.h"
#include "LootCache.h"
#include "LootCacheInfo.h"
#include "DialogNotes.h"
#include "LootFactory.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "model/PlayerLevelManager.h"
#include "deco/Entity.h"
#include "game/buildings/BuildingsFixture.h"

using namespace Vrn;

namespace {

// A loot cache on a campus of the fixture's player, with the mappings (25, "a"), (75, "b"),
// (100, "c") and the capacity of its record.
class LootCacheTest : public BuildingsTest::BuildingsFixture {
protected:
    void SetUp() override
    {
        BuildingsFixture::SetUp();
        auto& set = ConfigurationSet::getInstance();
        set.setSection("LootItem", JsonArray(R"([{"lootId": "gem"}, {"lootId": "scroll", "isQuestItem": true}])").node());
        LootFactory::instance().reload();
        placeables(R"({
            "cache": {"id": "cache", "class": "LootCache", "footprint": [2, 2], "capacity": 200,
                      "lootCapacityModels": [{"percentageCap": 25, "model": "a"}, 7, {"percentageCap": 75, "model": "b"},
                                             {"percentageCap": 100, "model": "c"}]},
            "small": {"id": "small", "class": "LootCache", "footprint": [2, 2], "capacity": 100,
                      "lootCapacityModels": [{"percentageCap": 100, "model": "full"}]},
            "none": {"id": "none", "class": "LootCache", "footprint": [2, 2],
                     "lootCapacityModels": [{"percentageCap": 50, "model": "x"}, {"percentageCap": 100, "model": "y"}]}})");
        notes.follow<ImageChanged>("changed");
        campus = std::make_unique<Campus>(player.get());
    }
    void TearDown() override
    {
        cache.reset();
        campus.reset();
        BuildingsFixture::TearDown();
    }

    LootCache& make(const std::string& id)
    {
        cache = std::make_unique<LootCache>();
        cache->initFromJson(JsonMap("{\"id\": \"" + id + "\"}"));
        cache->setCampus(campus.get());
        baseline = notes.count("changed");
        return *cache;
    }

    // Sets the player's gems to the count and recounts.
    void hold(int64_t gems)
    {
        const int64_t now = player->numMaterials("gem");
        if (gems > now) player->addLootDefault("gem", gems - now);
        if (gems < now) player->removeInventory(kInventoryTypeLoot, "gem", now - gems);
        cache->refreshCount();
    }

    // Building changes told since the cache was made.
    int changes() const { return notes.count("changed") - baseline; }

    int baseline = 0;
    std::unique_ptr<Campus> campus;
    std::unique_ptr<LootCache> cache;
};

}  // namespace

TEST_F(LootCacheTest, ReadsItsLevelRecordInConfigurationOrder)
{
    const LootCache& c = make("cache");
    ASSERT_NE(c.levelInfo(), nullptr);
    EXPECT_EQ(c.capacity(), 200);
    ASSERT_EQ(c.levelInfo()->capacityModels.size(), 3u) << "elements that are no objects are skipped";
    EXPECT_EQ(c.levelInfo()->capacityModels[1].model, "b");
    EXPECT_EQ(c.storedCount(), -1);

    LootCacheInfo bad;
    EXPECT_EQ(failure([&] { bad.initFromJson(JsonMap(R"({"id": "bare", "capacity": 5})")); }),
              "LootCache bare must have capacityToModel mappings defined");
}

TEST_F(LootCacheTest, CountsNonQuestLootAndPicksTheModelByFill)
{
    make("cache");
    player->addLootDefault("scroll", 30);
    struct Case {
        int64_t gems;
        const char* model;
    };
    for (const Case& c : {Case{40, "a"}, Case{150, "b"}, Case{151, "c"}, Case{250, "c"}}) {
        hold(c.gems);
        EXPECT_EQ(cache->storedCount(), c.gems) << "quest items do not count";
        EXPECT_EQ(cache->getModelName(), c.model) << c.gems;
    }
}

TEST_F(LootCacheTest, NotifiesOnTheFirstCountAndWhenAThresholdIsCrossed)
{
    make("cache");
    player->addLootDefault("gem", 40);
    cache->refreshCount();
    EXPECT_EQ(changes(), 1) << "the first count always notifies";
    hold(60);  // 20 % -> 30 %: crosses 25
    EXPECT_EQ(changes(), 2);
    hold(70);  // 30 % -> 35 %
    EXPECT_EQ(changes(), 2);
}

TEST_F(LootCacheTest, BatchesFitAgainstTheLastCount)
{
    make("small");
    hold(95);
    EXPECT_TRUE(cache->canStore({{"gem", 5}}));
    EXPECT_FALSE(cache->canStore({{"gem", 6}}));
    EXPECT_TRUE(cache->canStore({{"scroll", 50}})) << "quest items always fit";
    EXPECT_TRUE(cache->canStore({}));
    player->addLootDefault("gem", 5);
    EXPECT_TRUE(cache->canStore({{"gem", 5}})) << "not counted anew until refreshCount";
}

TEST_F(LootCacheTest, CapacityZeroRefusesLootAndShowsTheLastModel)
{
    make("none");
    player->addLootDefault("gem", 3);
    cache->refreshCount();
    EXPECT_EQ(cache->capacity(), 0);
    EXPECT_FALSE(cache->canStore({{"gem", 1}}));
    EXPECT_TRUE(cache->canStore({{"scroll", 1}}));
    EXPECT_EQ(cache->getModelName(), "y");
    hold(5);
    EXPECT_EQ(changes(), 1) << "no fill value: nothing after the first count";
}

TEST_F(LootCacheTest, StorageEventsCarryTheirFields)
{
    make("cache");
    hold(10);
    cache->trackStoreItem("gem", 4);
    cache->trackStorageFull({{"gem", 2}});
    ASSERT_GE(env.events.size(), 2u);
    const auto& stored = env.events[env.events.size() - 2];
    EXPECT_EQ(stored.name, "storeItem");
    EXPECT_EQ(env.events.back().name, "storageFull");
}

TEST_F(LootCacheTest, APlayerLoadedFromASaveRefusesABatchThatDoesNotFit)
{
    // A player with the "small" cache (capacity 100) on its campus and 95 gems, saved and loaded anew.
    PlayerLevelManager::getInstance().buildLevels(JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"),
                                                  JsonArray("[]"));
    KestrinMessages::Player document;
    document.set_level(1);
    document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
    auto before = std::make_shared<ZOPlayer>();
    before->loadValues(document);
    before->currentCampus().floorPlan().addSquares(0, 0, 8, 8, 0);
    auto* placed = dynamic_cast<LootCache*>(ZOPlaceableManager::instance().newObjectForId("small"));
    ASSERT_NE(placed, nullptr);
    placed->setCampus(&before->currentCampus());
    placed->setPosition({2.0f, 2.0f});
    before->currentCampus().addPlaceable(placed);
    before->addLootDefault("gem", 95);
    KestrinMessages::Player saved;
    before->saveValues(&saved);
    // This campus has no districts, so its save leaves the building out: its record is added as saved.
    placed->saveValues(saved.MutableExtension(KestrinMessages::zo_player)->mutable_campuses(0)->add_placeables());
    before.reset();

    auto loaded = std::make_shared<ZOPlayer>();
    loaded->loadValues(saved);
    Player::setCurrentPlayer(loaded);
    LootCache* loadedCache = loaded->lootCacheOrNull();
    ASSERT_NE(loadedCache, nullptr);
    EXPECT_EQ(loadedCache->storedCount(), 95) << "the load takes the first count";

    std::vector<std::pair<LootCache*, std::string>> refusals;
    notes.follow<LootCacheFullNote>("full", [&refusals](const LootCacheFullNote& note) {
        refusals.emplace_back(note.lootCache, note.reason);
        return note.reason;
    });
    EXPECT_TRUE(loaded->tryAddLootToCache({{"gem", 5}}));
    EXPECT_TRUE(refusals.empty());
    EXPECT_FALSE(loaded->tryAddLootToCache({{"gem", 6}}));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].first, loadedCache);
    EXPECT_EQ(refusals[0].second, "notEnoughStorage");
    EXPECT_EQ(eventNames().back(), "storageFull");

    // A price whose loot does not fit grants nothing.
    Price price;
    price.addLoot("gem", 6);
    EXPECT_FALSE(loaded->tryGrantPrice(price));
    EXPECT_EQ(loaded->numMaterials("gem"), 95);
    EXPECT_EQ(refusals.size(), 2u);
}
