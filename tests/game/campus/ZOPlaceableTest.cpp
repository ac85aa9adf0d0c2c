#include "CampusFixture.h"

#include "DialogNotes.h"
#include "Entity.pb.h"
#include "HudNotes.h"
#include "PanInfoStruct.h"
#include "Torvik.pb.h"
#include "2d/ActionInstant.h"
#include "base/Ref.h"
#include "common/JsonMap.h"
#include "deco/TooltipDetails.h"
#include "save/SaveChain.h"

using namespace Vrn;

namespace CampusTest {
namespace {

const char* const kRecords = R"({
    "bench": {"id": "bench", "class": "Decoration", "name": "BENCH", "footprint": [2, 1], "tooltipOffset": [1, 3],
              "canSell": true, "removeEpisodeId": "ep1", "thumbnailName": "bench_thumb.png"},
    "fixed": {"id": "fixed", "class": "Building", "canMove": false},
    "stuck": {"id": "stuck", "class": "Building", "cannotBeMoved": true},
    "road": {"id": "road", "class": "Road"}})";

class ZOPlaceableTest : public CampusFixture {
protected:
    void SetUp() override
    {
        CampusFixture::SetUp();
        load(kRecords);
    }

    std::unique_ptr<ZOPlaceable> onCampus(const std::string& id)
    {
        auto placeable = make(id);
        placeable->setCampus(&campus);
        return placeable;
    }

    static void drainPool() { sg::ReleasePoolStack::getInstance()->topPool()->drain(); }

    TestCampus campus;
};

TEST_F(ZOPlaceableTest, ConfigurationSetsTheFlagsAndCannotBeMovedOnlyEverClearsMovable)
{
    const auto bench = make("bench");
    EXPECT_EQ(bench->getHeight(), 0) << "no height is 0, not the tiled entity's 2";
    EXPECT_EQ(bench->getIconName(), "empty.c3b");
    EXPECT_EQ(bench->removeEpisodeId(), "ep1");
    EXPECT_TRUE(bench->canSell());
    EXPECT_EQ(bench->shopImage(), "bench_thumb.png");
    EXPECT_FALSE(bench->isLikeRoad());
    EXPECT_TRUE(make("road")->isLikeRoad());

    struct Case {
        const char* id;
        const char* applied;
        bool movable;
    };
    const Case cases[] = {
        {"bench", "{}", true},
        {"bench", R"({"cannotBeMoved": true})", false},
        {"stuck", "{}", false},
        {"stuck", R"({"cannotBeMoved": false})", false},  // applyJson never sets the flag
        {"fixed", R"({"cannotBeMoved": false})", false},  // the record says it cannot move
    };
    for (const Case& c : cases) {
        const auto placeable = make(c.id);
        placeable->applyJson(JsonMap(c.applied));
        EXPECT_EQ(placeable->movableFlag(), c.movable) << c.id << " " << c.applied;
    }
}

TEST_F(ZOPlaceableTest, MovingNeedsTheFlagTheRecordAnUnlockedDistrictAndNoLiveEventInThatOrder)
{
    struct Case {
        const char* id;
        bool unlocked;
        bool inLiveEvent;
        bool canMove;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"bench", true, false, true, {"district", "liveEvent"}},
        {"bench", false, false, false, {"district"}},
        {"bench", true, true, false, {"district", "liveEvent"}},
        {"stuck", true, false, false, {}},
        {"fixed", true, false, false, {}},
    };
    for (const Case& c : cases) {
        campus.unlocked = c.unlocked;
        campus.inLiveEvent = c.inLiveEvent;
        campus.asked.clear();
        const auto placeable = onCampus(c.id);
        placeable->setRotationCount(4);
        EXPECT_EQ(placeable->canMove(), c.canMove) << c.id;
        EXPECT_EQ(campus.asked, c.asked) << c.id;
        EXPECT_EQ(placeable->isMovable(), c.canMove) << c.id;
        // A decoration turns exactly when it can move.
        if (std::string(c.id) == "bench") EXPECT_EQ(placeable->canRotate(), c.canMove);
    }
    const auto loose = make("bench");
    EXPECT_FALSE(loose->isInUnlockedDistrict());
    EXPECT_EQ(failure([&] { loose->canMove(); }), "Placeable 'bench' has no campus");
    EXPECT_EQ(failure([&] { loose->player(); }), "Can't get player; no campus.");
}

TEST_F(ZOPlaceableTest, RotatingStepsBackwardsThroughTheAllowedAngles)
{
    const auto placeable = make("bench");
    for (const auto& [count, angles] : {std::pair<int, std::vector<float>>{4, {270, 180, 90, 0, 270}},
                                        std::pair<int, std::vector<float>>{2, {270, 0, 270}}}) {
        placeable->setRotationCount(count);
        placeable->setAngle(0);
        for (const float angle : angles) {
            placeable->rotateToNextAngle();
            EXPECT_EQ(placeable->getAngle(), angle) << count;
        }
    }
}

TEST_F(ZOPlaceableTest, SavingKeepsTheMovableAndDistrictMapFlagsOnly)
{
    const auto saved = onCampus("bench");
    saved->applyJson(JsonMap(R"({"cannotBeMoved": true})"));
    saved->setPlacedByDistrictMap(true);
    saved->setPendingPurchase(true);
    saved->setTooltipHidden(true);
    KestrinMessages::Entity record;
    saved->saveValues(&record);
    const KestrinMessages::ZOPlaceable& fields = SaveChain::placeable(std::as_const(record));
    EXPECT_EQ(fields.remove_episode_id(), "ep1");
    EXPECT_TRUE(fields.has_movable());
    EXPECT_FALSE(fields.movable());
    EXPECT_TRUE(fields.placed_by_event_district());
    EXPECT_FALSE(fields.has_text_1());
    EXPECT_FALSE(fields.has_text_2());

    const auto loaded = make("bench");
    ASSERT_TRUE(loaded->movableFlag());
    loaded->loadValues(record);
    EXPECT_FALSE(loaded->movableFlag());
    EXPECT_TRUE(loaded->isPlacedByDistrictMap());
    EXPECT_FALSE(loaded->isPendingPurchase());
    EXPECT_FALSE(loaded->isTooltipHidden());

    // A record without the two fields leaves what configuration gave.
    KestrinMessages::Entity bare;
    SaveChain::placeable(bare);
    const auto kept = make("bench");
    kept->loadValues(bare);
    EXPECT_TRUE(kept->movableFlag());
}

TEST_F(ZOPlaceableTest, ClonesStandWhereTheOriginalStandsAndSharedClonesHideTheirTooltip)
{
    const auto original = onCampus("bench");
    original->setPosition(sg::Vec2(3, 4));
    original->setAngle(90);
    original->setPendingPurchase(true);
    original->setPlacedByDistrictMap(true);
    original->applyJson(JsonMap(R"({"cannotBeMoved": true})"));

    const std::unique_ptr<ZOPlaceable> copy(original->clone());
    EXPECT_EQ(copy->getId(), "bench");
    EXPECT_EQ(copy->getPosition(), sg::Vec2(3, 4));
    EXPECT_EQ(copy->getAngle(), 90);
    EXPECT_EQ(copy->campus(), &campus);
    EXPECT_TRUE(copy->isPendingPurchase());
    EXPECT_TRUE(copy->isPlacedByDistrictMap());
    EXPECT_TRUE(copy->movableFlag()) << "the movable flag comes from configuration, not the original";
    EXPECT_FALSE(copy->isTooltipHidden());

    original->setTempIgnoreTileCheck(true);
    const auto shared = std::dynamic_pointer_cast<ZOPlaceable>(original->cloneShared());
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->isTooltipHidden());
    EXPECT_FALSE(shared->getTempIgnoreTileCheck());
    TooltipDetails details;
    details.position = sg::Vec2(-7, -7);
    details.height = -1;
    shared->tooltipInfo(details, false);
    EXPECT_EQ(details.position, sg::Vec2(-7, -7));
    EXPECT_EQ(details.height, -1);
}

TEST_F(ZOPlaceableTest, TheTooltipAndThePathEndFollowTheQuarterTurn)
{
    const auto bench = make("bench");
    bench->setPosition(sg::Vec2(10, 20));
    const sg::Vec2 centre = bench->getCenter();
    EXPECT_EQ(bench->tooltipAnchor(), sg::Vec2(centre.x + 1, centre.y + 3));
    TooltipDetails details;
    bench->tooltipInfo(details, false);
    EXPECT_EQ(details.position, bench->tooltipAnchor());
    EXPECT_EQ(bench->pathCorner(), bench->getFarCorner());
    bench->setAngle(90);
    const sg::Vec2 turned = bench->getCenter();
    EXPECT_TRUE(bench->isQuarterTurned());
    EXPECT_EQ(bench->tooltipAnchor(), sg::Vec2(turned.x + 3, turned.y + 1));
    // A quarter-turned 2 x 1 footprint is 1 x 2: the path ends at (x, y + 2).
    EXPECT_EQ(bench->pathCorner(), sg::Vec2(10, 22));
}

TEST_F(ZOPlaceableTest, TheCantDeleteTextNamesThePlaceableAtEveryPlaceholder)
{
    const auto bench = make("bench");
    const std::string name = "Park Bench";
    for (const auto& [text, expected] : {std::pair<std::string, std::string>{"Can't delete %(name).", "Can't delete " + name + "."},
                                         {"%(name) and %(name)", name + " and " + name},
                                         {"No placeholder", "No placeholder"},
                                         {"", ""}}) {
        JsonMap parameters;
        parameters.setString("cantDeleteText", text);
        ConfigurationSet::getInstance().setSection("GameLogicParameters", parameters.node());
        EXPECT_EQ(bench->cantDeleteText(), expected) << text;
    }
}

TEST_F(ZOPlaceableTest, CentringPansToThePositionAndSelectsWhenThePanEnds)
{
    NoteLog log;
    std::vector<PanInfoStruct> pans;
    log.follow<PanInfoStruct>("pan", [&pans](const PanInfoStruct& pan) { pans.push_back(pan); });
    log.follow<CloseShopNote>("closeShop");
    log.follow<PlaceableSelectedNote>("selected");

    auto bench = onCampus("bench");
    bench->setPosition(sg::Vec2(5, 6));
    for (const bool zoomIn : {true, false}) {
        pans.clear();
        bench->centerCamera(zoomIn);
        ASSERT_EQ(pans.size(), 1u);
        EXPECT_EQ(pans[0].position, sg::Vec2(5, 6)) << "the position, not the centre";
        EXPECT_EQ(pans[0].zoom, 0.5f);
        EXPECT_EQ(pans[0].duration, 0.0f);
        EXPECT_EQ(pans[0].anchor, sg::Vec2(0.5f, 0.5f));
        EXPECT_EQ(pans[0].keepCurrentZoom, !zoomIn);
        EXPECT_EQ(pans[0].actionTag, PanInfoStruct::kDefaultActionTag);
        ASSERT_NE(pans[0].callback.get(), nullptr);
    }
    EXPECT_EQ(log.names, (std::vector<std::string>{"pan", "pan"}));
    static_cast<sg::CallFunc*>(pans[0].callback.get())->runCallback();
    EXPECT_EQ(log.names, (std::vector<std::string>{"pan", "pan", "closeShop", "selected"}));

    // The selection does not outlive the placeable; the plain form selects nothing.
    bench.reset();
    static_cast<sg::CallFunc*>(pans[0].callback.get())->runCallback();
    auto other = onCampus("bench");
    other->centerCameraWithCallback(true);
    static_cast<sg::CallFunc*>(pans.back().callback.get())->runCallback();
    EXPECT_EQ(log.names.size(), 5u);
    pans.clear();
    drainPool();
}

TEST_F(ZOPlaceableTest, NotesOfSelectionFloatingEventsAndModals)
{
    NoteLog log;
    ZOFloatEventNote floated;
    ShowModalNote modal;
    log.follow<CloseShopNote>("closeShop");
    log.follow<PlaceableSelectedNote>("selected");
    log.follow<ZOFloatEventNote>("float", [&floated](const ZOFloatEventNote& note) { floated = note; });
    log.follow<ShowModalNote>("modal", [&modal](const ShowModalNote& note) { modal = note; });

    const auto bench = onCampus("bench");
    bench->setPosition(sg::Vec2(2, 8));
    bench->onSelected(false);
    bench->onSelected(true);
    bench->showFloatEvent("+5", "coin.png", 5, 3, 1.5f, 2.5f);
    bench->showModal("sellModal");
    EXPECT_EQ(log.names, (std::vector<std::string>{"closeShop", "selected", "closeShop", "selected", "float", "modal"}));
    EXPECT_EQ(floated.space, &campus);
    EXPECT_EQ(floated.info.tilePosition, sg::Vec2(2, 8));
    EXPECT_EQ(floated.info.text, "+5");
    EXPECT_EQ(floated.info.userValue, 5u);
    EXPECT_EQ(floated.info.type, 3u);
    EXPECT_EQ(floated.info.amount, 0);
    EXPECT_EQ(modal.placeable, bench.get());
    EXPECT_EQ(modal.modalName, "sellModal");

    const JsonMap json = bench->toJson();
    EXPECT_EQ(json.getString("buildingID"), "bench");
    EXPECT_EQ(json.getString("name"), "Park Bench");
}

TEST_F(ZOPlaceableTest, TheFastFinishOperationsBelongToDerivedClasses)
{
    // A road is no building: the fast-finish operations stay the placeable's.
    const auto bench = make("road");
    EXPECT_EQ(bench->fastFinishIcon(), "alert_instant_finish_icon.png");
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"getFastFinishDescription", [&] { bench->getFastFinishDescription(); }},
        {"doFastFinish", [&] { bench->doFastFinish(); }},
        {"rejectFastFinish", [&] { bench->rejectFastFinish(); }},
        {"getFastFinishPrice", [&] { bench->getFastFinishPrice(); }},
    };
    for (const auto& [name, call] : operations)
        EXPECT_EQ(failure(call), std::string("Cannot ") + name +
                                     " for a ZOPlaceable, you probably meant to do this for a derived class.");
}

}  // namespace
}  // namespace CampusTest
