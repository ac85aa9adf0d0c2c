// The campus actions on the local player's campus: selection once the camera arrives, the order
// board's highlighted items, quest building formats, relic spawns, squatters and their reports,
// tooltips, the doober hold, swaps and the shop's offers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CampusActionsFixture.h"
#include "Character.h"
#include "DialogNotes.h"
#include "DooberManager.h"
#include "HudNotes.h"
#include "RelicManager.h"
#include "Squatter.h"
#include "ZOPlaceable.h"
#include "ZOShopOfferManager.h"
#include "support/ConfigSections.h"

using namespace Vrn;

namespace {

class CampusActionsTest : public ScriptTest::CampusActionsFixture {
protected:
    void SetUp() override
    {
        CampusActionsFixture::SetUp();
        load({{"Placeable", R"({"house": {"id": "house", "class": "Building", "footprint": [1, 1]}})"},
              {"Buildings", "{}"},
              {"TileMapping", R"([{"modelId": "road_tile"}])"},
              {"CharacterSkin", R"([{"skinId": "gs", "modelId": "m"}])"},
              {"Character", R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "gs"},
                                {"characterId": "guard", "class": "GuardSquatter", "defaultSkinId": "gs"}])"}});
        reloadPlaceables();
    }

    RelicSpawnerRecord& spawner(const std::string& id) { return campus->relicManager().getSpawner(id); }
};

TEST_F(CampusActionsTest, SelectPlaceableCentresOnTheFirstAndSelectsOnArrival)
{
    ZOPlaceable* first = place("house");
    place("house");
    run("selectPlaceable", "ghost");
    EXPECT_TRUE(centred.empty());

    takeObjectives();
    run("selectPlaceable", "house");
    ASSERT_EQ(centred, std::vector<TiledEntity*>{first});
    EXPECT_EQ(takeObjectives(), std::vector<std::string>{}) << "nothing before the camera arrives";
    ASSERT_TRUE(arrivals.front());
    arrivals.front()();
    EXPECT_EQ(takeObjectives(), std::vector<std::string>{"placeableSelected:house"});
}

TEST_F(CampusActionsTest, OrderBoardListsItemsWithTheirHighlight)
{
    std::vector<ShowProceduralMissionsNote> posted;
    notes.follow<ShowProceduralMissionsNote>("board", [&](const auto& note) { posted.push_back(note); });
    run("showOrderBoard", packed({"a", "highlightLoot", "b", "c"}));
    run("showOrderBoard", "");
    ASSERT_EQ(posted.size(), 2u);
    using Items = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(posted[0].items, (Items{{"a", false}, {"b", true}, {"c", true}}));
    EXPECT_FALSE(posted[0].first.has_value());
    EXPECT_FALSE(posted[0].second.has_value());
    EXPECT_EQ(posted[1].items, (Items{{"", false}}));
    EXPECT_EQ(failure([] { run("showOrderBoardDialog", "text"); }), "Campus is missing OrderBoard.");
}

TEST_F(CampusActionsTest, FatalFormats)
{
    const std::pair<const char*, std::string> cases[] = {
        {"changeQuestBuildingState", "lab"},
        {"changeQuestBuildingState", "lab:a:b"},
        {"swapBuilding", "house"},
    };
    EXPECT_EQ(failure([&] { run(cases[0].first, cases[0].second); }),
              "Improper format for action to advance QuestBuilding state (lab)");
    EXPECT_EQ(failure([&] { run(cases[1].first, cases[1].second); }),
              "Improper format for action to advance QuestBuilding state (lab:a:b)");
    EXPECT_EQ(failure([&] { run(cases[2].first, cases[2].second); }),
              "Invalid key/index '1' with value '1' for container 'args'");
}

TEST_F(CampusActionsTest, RelicsSpawnAtTheirPositionOrTheFirstFreeOne)
{
    const char* kNoPosition = "Failed to get relic spawn position: %s";
    EXPECT_EQ(errorsDuring("expected two arguments (spawner id, relic id)", [] { run("spawnRelic", "s"); }), 1);
    EXPECT_FALSE(campus->relicManager().hasSpawners());

    run("spawnRelic", "s:r0");
    run("spawnRelic", "s:r2:2");
    run("spawnRelic", "s:r1:2");  // taken: the first free one
    EXPECT_EQ(errorsDuring(kNoPosition, [] { run("spawnRelic", "s:r3:two"); }), 1);
    EXPECT_EQ(errorsDuring(kNoPosition, [] { run("spawnRelic", "s:r4:"); }), 1);
    std::vector<std::pair<int32_t, std::string>> relics;
    for (const auto& [position, relic] : spawner("s").relics) relics.emplace_back(position, relic.relicId);
    EXPECT_EQ(relics, (std::vector<std::pair<int32_t, std::string>>{{0, "r0"}, {1, "r1"}, {2, "r2"}, {3, "r3"}, {4, "r4"}}));

    run("spawnRelic", "t:r:5:g1:brute:Hard");
    run("spawnRelic", "t:r:6:g2:brute:Easy");
    run("spawnRelic", "t:r:7:g3:brute");
    const auto& guarded = spawner("t").relics;
    ASSERT_TRUE(guarded.at(5).guard.has_value());
    EXPECT_EQ(guarded.at(5).guard->guardId, "g1");
    EXPECT_EQ(guarded.at(5).guard->guardTypeId, "brute");
    EXPECT_EQ(guarded.at(5).guard->rank, 1);
    EXPECT_EQ(guarded.at(6).guard->rank, 0);
    EXPECT_FALSE(guarded.at(7).guard.has_value()) << "a guard only with six pieces";
}

TEST_F(CampusActionsTest, SquattersAndTheirReports)
{
    EXPECT_EQ(errorsDuring("Failed to find squatter on campus. [id=%s]", [] { run("despawnSquatter", "guard"); }), 1);
    EXPECT_EQ(errorsDuring("Tried to select a squatter that doesn't exist %s", [] { run("selectSquatter", "guard"); }),
              1);
    EXPECT_EQ(errorsDuring("Failed to add squatter to campus. [id=%s]", [] { run("spawnSquatter", "ghost"); }), 1);

    ASSERT_NE(campus->spawnSquatter("guard", true, nullptr), nullptr);
    int closed = 0;
    notes.follow<CloseShopNote>("close", [&](const auto&) { ++closed; });
    run("selectSquatter", "guard");
    EXPECT_GE(closed, 1);
    run("despawnSquatter", "guard");
    EXPECT_EQ(campus->findSquatter("guard"), nullptr);
}

TEST_F(CampusActionsTest, CustomTooltips)
{
    campus->addCharacter("hero");
    const auto hero = campus->findCharacterById("hero");
    ASSERT_NE(hero, nullptr);
    run("setCustomTooltip", "hero:Busy");
    EXPECT_EQ(hero->customTooltip(), "Busy");
    EXPECT_EQ(errorsDuring("Invalid parameter passed to setCustomTooltip '%s'",
                           [] { run("setCustomTooltip", "hero:a:b"); }),
              1);
    EXPECT_EQ(hero->customTooltip(), "Busy");
    run("setCustomTooltip", "ghost:x");
    run("clearCustomTooltip", "hero");
    EXPECT_EQ(hero->customTooltip(), "");
}

TEST_F(CampusActionsTest, TheDooberHold)
{
    DooberManager& doobers = *player->dooberManager();
    run("pauseDooberAutocollection", "");
    EXPECT_TRUE(doobers.isAutocollectPaused());
    run("collectDoobers", "");
    EXPECT_TRUE(doobers.isAutocollectPaused());
    run("resumeDooberAutocollection", "");
    EXPECT_FALSE(doobers.isAutocollectPaused());
}

TEST_F(CampusActionsTest, ShopOffersArePlacedByTheirId)
{
    struct Offer : ShopOffer {
        explicit Offer(int& applied) : applied(applied) {}
        bool applyPurchase() override { return ++applied > 0; }
        bool isLocked() override { return false; }
        std::string getId() override { return "bench"; }
        int& applied;
    };
    int applied = 0;
    ZOShopOfferManager::instance().addOffer("bench", std::make_unique<Offer>(applied));
    run("placeBuilding", "bench");
    run("placeBuilding", "ghost");
    run("buyAndPlaceBuilding", "bench");  // no HUD
    ZOShopOfferManager::instance().clearOffers();
    EXPECT_EQ(applied, 1);
}

}  // namespace
