// Blocks: their records, worker points, walkability and selection.

#include <gmock/gmock.h>

#include "ExpansionFixture.h"
#include "HintNotes.h"
#include "deco/Entity.h"

namespace CampusTest {
namespace {

using ::testing::HasSubstr;

const char* kMaps = R"([
    {"id": "district", "corners": [0, 0, 8, 0, 8, 8, 0, 8]},
    {"id": "closed", "corners": [0, 0, 8, 0, 8, 8, 0, 8]},
    {"id": "block1", "districtId": "district", "corners": [0, 0, 4, 0, 4, 4, 0, 4], "adjacentBlocks": ["block2"],
     "placeableData": [{"id": "road", "pos": [1, 2]}, "text", 3,
                       {"id": "bench", "class": "Decoration", "rotated": 1, "status": 0, "canMove": 0,
                        "ignoreTileCheck": 0, "isDebris": 1}],
     "squatterData": [{"squatterId": "goon", "blockId": "block1", "pos": [2, 2]}, 5]},
    {"id": "Block1", "districtId": "closed", "corners": [0, 0, 4, 0, 4, 4, 0, 4]},
    {"id": "thin", "districtId": "district", "corners": [0, 0, 10, 0, 10, 10, 9.9, 10, 9.9, 0.1, 0.1, 0.1, 0.1, 10, 0, 10]},
    {"id": "orphan", "districtId": "district", "corners": [0, 0, 1, 0, 1, 1]}
])";
const char* kDistricts = R"([{"id": "district"}, {"id": "closed", "isWalkable": false}])";
const char* kBlocks = R"([
    {"id": "block1", "priceId": "free", "unlockingTime": 30, "xp": 5, "allowedPlaceables": ["road", 1]},
    {"id": "Block1", "priceId": "free", "isWalkable": true},
    {"id": "thin", "priceId": "free", "isWalkable": false}
])";

class BlockTest : public ExpansionFixture {
protected:
    void SetUp() override
    {
        ExpansionFixture::SetUp();
        setLand(kMaps, kDistricts, kBlocks);
    }
    static Vrn::Block* block(const std::string& id) { return Vrn::BlockManager::instance().getConfig(id); }
};

TEST_F(BlockTest, ReadsItsRecordAndItsMapData)
{
    const Vrn::Block* made = block("block1");
    EXPECT_EQ(made->districtId(), "district");
    EXPECT_EQ(made->unlockingTime(), 30);
    EXPECT_EQ(made->xp(), 5);
    EXPECT_NE(made->price(), nullptr);
    EXPECT_EQ(made->adjacentBlocks(), (std::vector<std::string>{"block2"}));
    EXPECT_EQ(made->allowedPlaceables(), (std::vector<std::string>{"road"}));
    ASSERT_EQ(made->placeables().size(), 2u);
    const Vrn::BlockPlaceableData& plain = made->placeables()[0];
    EXPECT_EQ(plain.pos, sg::Vec2(1.0f, 2.0f));
    EXPECT_EQ(plain.status, 2);
    EXPECT_TRUE(plain.canMove);
    EXPECT_TRUE(plain.ignoreTileCheck);
    EXPECT_FALSE(plain.rotated);
    const Vrn::BlockPlaceableData& bench = made->placeables()[1];
    EXPECT_EQ(bench.className, "Decoration");
    EXPECT_TRUE(bench.rotated);
    EXPECT_TRUE(bench.isDebris);
    EXPECT_EQ(bench.status, 0);
    EXPECT_FALSE(bench.canMove);
    EXPECT_FALSE(bench.ignoreTileCheck);
    ASSERT_EQ(made->squatters().size(), 1u);
    EXPECT_EQ(made->squatters()[0].squatterId, "goon");
    EXPECT_EQ(made->squatters()[0].pos, sg::Vec2(2.0f, 2.0f));
}

TEST_F(BlockTest, WorkerPointsAreTheMidpointsInsideThePolygon)
{
    EXPECT_EQ(block("block1")->workerPoints(),
              (std::vector<sg::Vec2>{{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}));
    // A thin U: every midpoint falls in its hollow, so all are kept with one report.
    const int before = reports("%s has no valid points for workers to explore");
    EXPECT_EQ(block("thin")->workerPoints().size(), 8u);
    EXPECT_EQ(reports("%s has no valid points for workers to explore"), before + 1);
}

TEST_F(BlockTest, StartsUnlockedOnlyAsBlock1AndIsWalkableOnlyInAWalkableDistrict)
{
    EXPECT_TRUE(block("block1")->startsUnlocked());
    EXPECT_FALSE(block("Block1")->startsUnlocked());
    EXPECT_FALSE(block("thin")->canUnlock());
    EXPECT_TRUE(block("block1")->isWalkable());
    EXPECT_FALSE(block("Block1")->isWalkable());  // its district is closed
    EXPECT_FALSE(block("thin")->isWalkable());    // its own record says so
}

TEST_F(BlockTest, LookupErrors)
{
    // A map data record without a "Block" entry has no price.
    EXPECT_THAT(failure([] { block("orphan"); }), HasSubstr("Someone asked 'Price' for an empty id"));
    EXPECT_THAT(failure([] { block(""); }), HasSubstr("Empty id in virtual Vrn::Block"));
    setLand(kMaps, kDistricts, "[]");
    EXPECT_THAT(failure([] { block("block1"); }), HasSubstr("All configs empty for Block"));
}

TEST_F(BlockTest, SelectionPostsTheChangeThenTheLockedHint)
{
    NoteLog log;
    std::string hint;
    log.follow<Vrn::ImageChanged>("changed");
    log.follow<Vrn::ShowHintContextNote>("hint", [&](const Vrn::ShowHintContextNote& note) { hint = note.text; });
    block("block1")->select();
    EXPECT_EQ(log.names, (std::vector<std::string>{"changed", "hint"}));
    EXPECT_FALSE(hint.empty());
}

}  // namespace
}  // namespace CampusTest
