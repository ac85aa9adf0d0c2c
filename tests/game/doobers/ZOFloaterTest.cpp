#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DooberFixture.h"
#include "ZOFloater.h"
#include "ZOFloaterNotes.h"
#include "ZOPlayerNotes.h"
#include "2d/Camera.h"
#include "common/scene_ptr.h"

using namespace Vrn;
using namespace DooberTest;

class ZOFloaterTest : public DooberFixture {
protected:
    void SetUp() override
    {
        DooberFixture::SetUp();
        viewtest::writePng("icon.png", 20, 20, 0, 200, 255);
        viewtest::writePng("placeholder.png", 8, 8, 255, 0, 255);
        layer = sg::Node::make();
        layer->onEnterScene();
        source = sg::Node::make();
        camera = sg::Camera::make();
        notes.follow<FloaterStartedMovingNote>([](const auto&) { return std::string("started"); });
        notes.follow<FloaterFinishedMovingNote>([](const auto& n) { return "finished:" + std::to_string(n.type); });
        notes.follow<FloaterDetachedNote>([](const auto&) { return std::string("detached"); });
        notes.follow<ZOWalletIncreased>([](const auto& n) { return "wallet:" + std::to_string(n.amounts.getAmount("regular")); });
        notes.follow<ZOXPChangedNote>([](const auto&) { return std::string("xp"); });
        notes.follow<ZOEventXPChangedNote>([](const auto&) { return std::string("eventXp"); });
        notes.follow<FloaterHitTarget>([](const auto& n) { return "hit:" + n.info.lootId; });
        notes.follow<CharacterActionDooberHitNote>([](const auto&) { return std::string("actionHit"); });
    }
    void TearDown() override
    {
        layer->onExitScene();
        layer->removeAllChildNodesWithCleanup(true);
        layer.reset();
        source.reset();
        camera.reset();
        DooberFixture::TearDown();
    }

    FloatEventInfo event(uint32_t type) const
    {
        FloatEventInfo info;
        info.type = type;
        info.icon = "icon.png";
        info.amount = 3;
        info.currencies.setAmount("regular", 3);
        info.lootId = "gem";
        info.userValue = 42;
        info.userFlag = true;
        info.sourceNode = source.get();
        info.camera = camera.get();
        return info;
    }

    ZOFloater* launch(const FloatEventInfo& info)
    {
        ZOFloater* floater = ZOFloater::create(info, nullptr, 0);
        if (!floater) return nullptr;
        layer->attachChildWithOrder(floater, 10);
        floater->flyTo(sg::Vec2(30.0f, 40.0f));
        return floater;
    }

    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f) tick(0.02f);
    }

    scene_ptr<sg::Node> layer;
    scene_ptr<sg::Node> source;
    scene_ptr<sg::Camera> camera;
};

TEST_F(ZOFloaterTest, ArrivalPostsTheNotesOfItsKindThenRemovesItself)
{
    struct Case {
        uint32_t type;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, {"started", "finished:1", "wallet:3", "dooberCollect:SoftCurrency"}},
        {6, {"started", "finished:6", "xp", "dooberCollect:OrvantaXP"}},
        {7, {"started", "eventXp", "dooberCollect:EventXP"}},
        {9, {"started", "dooberCollect:Charge"}},
        {10, {"started", "hit:gem", "dooberCollect:Inventory"}},
        {12, {"started", "actionHit", "dooberCollect:OrderboardAction"}},
        {20, {"started", "dooberCollect:"}},
    };
    for (const Case& c : cases) {
        notes.names.clear();
        ZOFloater* floater = launch(event(c.type));
        ASSERT_NE(floater, nullptr);
        EXPECT_EQ(floater->floatEvent().userValue, 42u);
        EXPECT_TRUE(floater->floatEvent().userFlag);
        run(1.0f);
        EXPECT_EQ(notes.names, c.expected) << "type " << c.type;
        EXPECT_EQ(layer->getChildCount(), 0u) << "type " << c.type;
    }
}

TEST_F(ZOFloaterTest, FinishedNoteComesATenthBeforeTheEnd)
{
    launch(event(3));
    run(0.40f);
    EXPECT_EQ(notes.count("finished:3"), 0);
    run(0.10f);  // the near-target step runs at 0.45 s
    EXPECT_EQ(notes.count("finished:3"), 1);
    EXPECT_EQ(notes.count("dooberCollect:SocialSilver"), 0) << "arrival at 0.75 s";
    run(0.30f);
    EXPECT_EQ(notes.count("dooberCollect:SocialSilver"), 1);
}

TEST_F(ZOFloaterTest, DelayHidesTheFloaterUntilItStarts)
{
    FloatEventInfo info = event(1);
    info.delay = 0.5f;
    ZOFloater* floater = launch(info);
    EXPECT_FALSE(floater->isVisible());
    EXPECT_EQ(notes.count("started"), 0);
    run(0.55f);
    EXPECT_TRUE(floater->isVisible());
    EXPECT_EQ(notes.count("started"), 1);
}

TEST_F(ZOFloaterTest, RemovedEarlyPostsNeitherStep)
{
    ZOFloater* floater = launch(event(1));
    run(0.2f);
    floater->detachFromParentWithCleanup(true);
    run(1.0f);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"started"}));
}

TEST_F(ZOFloaterTest, StartIsRaisedByHalfTheIconHeightAtLeast)
{
    for (const float scale : {0.5f, 1.0f, 2.0f}) {
        FloatEventInfo info = event(8);
        info.scale = scale;
        info.sourceNode = nullptr;
        info.position = sg::Vec3(100.0f, 50.0f, 0.0f);
        ZOFloater* floater = launch(info);
        EXPECT_FLOAT_EQ(floater->getPositionY(), 50.0f + std::max(scale, 1.0f) * 10.0f) << scale;
        EXPECT_FLOAT_EQ(floater->icon()->getHorizontalScale(), scale);
        floater->detachFromParentWithCleanup(true);
    }
}
