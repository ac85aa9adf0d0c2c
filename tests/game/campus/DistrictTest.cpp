// Districts: their records, the unlock order of the table and the tap.

#include <gmock/gmock.h>

#include "DialogNotes.h"
#include "DistrictNotes.h"
#include "ExpansionFixture.h"
#include "model/ModelFixtures.h"

namespace CampusTest {
namespace {

using ::testing::HasSubstr;

// The game's action hook records what runs.
struct TapGame : ModelTest::TestGame {
    bool performAction(const std::string& name, const std::string& argument) override
    {
        ran.push_back(name + "(" + argument + ")");
        return true;
    }
    std::vector<std::string> ran;
};

class DistrictTest : public ExpansionFixture {
protected:
    static Vrn::District* district(const std::string& id) { return Vrn::DistrictManager::instance().getConfig(id); }

    // Districts over one square each, with the given records.
    static void setDistricts(const std::string& records, const std::vector<std::string>& ids)
    {
        std::string maps = "[";
        for (const std::string& id : ids)
            maps += (maps.size() > 1 ? "," : "") + std::string(R"({"id": ")") + id + R"(", "corners": [0, 0, 4, 0, 4, 4, 0, 4]})";
        setLand(maps + "]", records);
    }
};

TEST_F(DistrictTest, ReadsItsKeysWithTheirDefaults)
{
    setLand(R"([{"id": "d1", "corners": [0, 0, 4, 0, 4, 4, 0, 4], "blockIds": ["b1"]},
                {"id": "b1", "placeableData": [{"id": "road", "pos": [1, 1], "addEpisodeId": "ep"}, "x"]},
                {"id": "d2", "corners": [0, 0, 4, 0, 4, 4, 0, 4], "placeableData": [{"id": "road", "rotated": 1}]}])",
            R"([{"id": "d1"},
                {"id": "d2", "unlockGoalId": "g2", "unlockOrder": 4, "unlockZoom": 90, "eventId": "ev",
                 "districtCharacterImageOne": "hero.png", "districtCharacterImageOneScale": 1.5,
                 "enableGChannel": 1, "fogClearCenter": [1, 2, 3], "smashers": ["s2", 4, "s1"],
                 "allowedPlaceables": ["road"], "tapAction": "act", "actionParameter": "p",
                 "fogSpriteId": ["f1", "f2"], "lockedSpriteId": "locked"}])");
    const Vrn::District* plain = district("d1");
    EXPECT_TRUE(plain->isUnlockedByDefault());
    EXPECT_TRUE(plain->startsUnlocked());
    EXPECT_EQ(plain->unlockOrder(), 2147483647);
    EXPECT_EQ(plain->unlockZoom(), 180.0f);
    EXPECT_EQ(plain->characterImageOne(), "invisible.png");
    EXPECT_EQ(plain->characterImageOneScale(), 0.6f);
    EXPECT_EQ(plain->characterImageTwo(), "invisible.png");
    EXPECT_EQ(plain->channelSwitches()[0], 0);
    EXPECT_EQ(plain->fogClearCenter().z, 0.0f);
    EXPECT_TRUE(plain->allowsPlaceable("anything"));
    // Without placements of its own it takes its first block's.
    EXPECT_EQ(plain->blockIds(), (std::vector<std::string>{"b1"}));
    ASSERT_EQ(plain->placements().size(), 1u);
    EXPECT_EQ(plain->placements()[0].addEpisodeId, "ep");
    EXPECT_EQ(plain->placements()[0].pos, sg::Vec2(1.0f, 1.0f));

    const Vrn::District* event = district("d2");
    EXPECT_FALSE(event->isUnlockedByDefault());
    EXPECT_EQ(event->unlockOrder(), 4);
    EXPECT_EQ(event->unlockZoom(), 90.0f);
    EXPECT_EQ(event->eventId(), "ev");
    EXPECT_EQ(event->characterImageOne(), "hero.png");
    EXPECT_EQ(event->characterImageOneScale(), 1.5f);
    EXPECT_EQ(event->channelSwitches()[1], 1);
    EXPECT_EQ(event->fogClearCenter().x, 1.0f);
    EXPECT_EQ(event->fogClearCenter().z, 3.0f);
    EXPECT_EQ(event->smashers(), (std::set<std::string>{"s1", "s2"}));
    EXPECT_TRUE(event->allowsPlaceable("road"));
    EXPECT_FALSE(event->allowsPlaceable("bench"));
    EXPECT_EQ(event->fogSpriteIds(), (std::vector<std::string>{"f1", "f2"}));
    ASSERT_EQ(event->placements().size(), 1u);
    EXPECT_TRUE(event->placements()[0].rotated);
    EXPECT_TRUE(event->placements()[0].canMove);
    EXPECT_TRUE(event->placements()[0].ignoreTileCheck);
    EXPECT_EQ(event->placements()[0].status, 2);
}

TEST_F(DistrictTest, UnlockOrderFollowsThePredecessorChain)
{
    struct Case {
        const char* name;
        const char* records;
        std::vector<std::string> order;
        int reports;
    };
    const Case cases[] = {
        {"chain against id order",
         R"([{"id": "c", "previousDistrictId": "b"}, {"id": "a"}, {"id": "b", "previousDistrictId": "a"}])",
         {"a", "b", "c"}, 0},
        // The chain continues from the last root only; what it misses goes last, reported once.
        {"two roots",
         R"([{"id": "a"}, {"id": "b"}, {"id": "c", "previousDistrictId": "a"}])", {"a", "b", "c"}, 1},
        {"unknown predecessor",
         R"([{"id": "a"}, {"id": "x", "previousDistrictId": "gone"}, {"id": "y", "previousDistrictId": "gone"},
             {"id": "b", "previousDistrictId": "a"}])",
         {"a", "b", "x", "y"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = reports("District with unknown predecessor.");
        setLand("[]", c.records);
        EXPECT_EQ(Vrn::DistrictManager::instance().unlockOrder(), c.order);
        EXPECT_EQ(reports("District with unknown predecessor."), before + c.reports);
    }
}

TEST_F(DistrictTest, FreshObjectsAndLookupErrors)
{
    setDistricts(R"([{"id": "d1"}])", {"d1", "extra"});
    auto& table = Vrn::DistrictManager::instance();
    std::unique_ptr<Vrn::District> fresh(table.createConfig("d1"));
    EXPECT_NE(fresh.get(), table.getConfig("d1"));
    // An id with map data but no entry reads only its id.
    std::unique_ptr<Vrn::District> bare(table.createConfig("extra"));
    EXPECT_EQ(bare->getId(), "extra");
    EXPECT_THAT(failure([&] { table.createConfig(""); }), HasSubstr("Empty id in virtual Vrn::District"));
    setDistricts("[]", {});
    EXPECT_THAT(failure([&] { table.createConfig("d1"); }), HasSubstr("All configs empty for Districts"));
}

TEST_F(DistrictTest, ATapRunsTheActionElseAsksForTheModal)
{
    setDistricts(R"([{"id": "plain"}, {"id": "scripted", "tapAction": "districtTestTap", "actionParameter": "42"}])",
                 {"plain", "scripted"});
    TapGame game;
    NoteLog log;
    Vrn::District* shown = nullptr;
    log.follow<Vrn::ShowDistrictModalNote>("modal", [&](const Vrn::ShowDistrictModalNote& note) { shown = note.district; });

    district("scripted")->select();
    EXPECT_EQ(game.ran, (std::vector<std::string>{"districtTestTap(42)"}));
    EXPECT_TRUE(log.names.empty());
    district("plain")->select();
    EXPECT_EQ(log.names, (std::vector<std::string>{"modal"}));
    EXPECT_EQ(shown, district("plain"));
}

TEST_F(DistrictTest, TheGlowEndsWithOneNote)
{
    setDistricts(R"([{"id": "d1"}])", {"d1"});
    NoteLog log;
    log.follow<Vrn::GlowDistrictNote>("glow");
    Vrn::District* made = district("d1");
    made->setGlowTimer(1.0f);
    made->tickGlow(0.5f);
    EXPECT_TRUE(log.names.empty());
    made->tickGlow(0.75f);
    made->tickGlow(0.75f);
    EXPECT_EQ(made->glowTimer(), 0.0f);
    EXPECT_EQ(log.names, (std::vector<std::string>{"glow"}));
}

}  // namespace
}  // namespace CampusTest
