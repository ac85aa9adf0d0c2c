// Screens the tutorial points into: a finger shown by id at once during a step (one at a time,
// until removed), repeated every "frequency" seconds outside the tutorial, and nothing for a
// finger whose nodes the screen lacks.

#include <gtest/gtest.h>

#include "OverlayStage.h"
#include "FingerNode.h"
#include "TutorialEnabledVC.h"

namespace tutorialtest {
namespace {

constexpr const char* kFingers = R"([
    {"id": "tapGo", "startId": "button_go", "frequency": 3, "isConstant": false},
    {"id": "dragFar", "startId": "button_far", "endId": "button_go"},
    {"id": "once", "startId": "button_go", "isConstant": false},
    {"id": "missingEnd", "startId": "button_go", "endId": "nowhere", "frequency": 1},
    {"id": "missingStart", "startId": "nowhere", "frequency": 1}])";

class FingerScreen : public Vrn::TutorialEnabledVC {
public:
    FingerScreen() : TutorialEnabledVC("FingerScreen") {}
};

class TutorialEnabledVCTest : public OverlayStage {
protected:
    void SetUp() override
    {
        OverlayStage::SetUp();
        Vrn::TestSupport::setSection("FingerInfo", kFingers);
        Vrn::FingerInfoFactory::instance().reload();
        hosting = std::make_shared<FingerScreen>();
        hosting->setBlocksTouches(false);
        hosting->loadView("tvk_overlay_screen.json");
        manager().pushViewController(hosting, false);
        ASSERT_TRUE(waitFor([&] { return !hosting->getView()->getChildNodesConst().empty(); }));
        hosting->getView()->setPositionXY(0.0f, 0.0f);
    }
    void TearDown() override
    {
        hosting.reset();
        OverlayStage::TearDown();
    }
    static void show(const std::string& id)
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::ShowFingerModalNote{id});
    }
    static void removeAll() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::RemoveFingerModalNote{}); }
    sg::Node* timer() const { return hosting->getView()->findChildByTag(Vrn::TutorialEnabledVC::kFingerTimerTag); }

    std::shared_ptr<FingerScreen> hosting;
};

TEST_F(TutorialEnabledVCTest, DuringAStepOneFingerAtATimeUntilTheTutorialRemovesIt)
{
    configure(R"([{"id": "s", "tutorialGroup": "g", "completionTriggers": ["never"]}])");
    start("s");
    ASSERT_TRUE(player->isTutorialActive());
    show("dragFar");
    ASSERT_EQ(hosting->fingers().size(), 1u);
    Vrn::FingerNode* finger = hosting->fingers().begin()->first;
    EXPECT_EQ(hosting->fingers().begin()->second,
              Vrn::AugmentedNode::findChild<Vrn::AugmentedNode>(hosting->getView(), "button_far")->asNode());
    EXPECT_EQ(finger->getParentNode(), hosting->getView());
    show("dragFar");
    show("once");
    EXPECT_EQ(hosting->fingers().size(), 1u) << "a finger is already shown";
    EXPECT_EQ(timer(), nullptr) << "nothing repeats during a step";

    removeAll();
    EXPECT_FALSE(hosting->hasFingers());
    show("once");
    EXPECT_EQ(hosting->fingers().size(), 1u);
}

TEST_F(TutorialEnabledVCTest, OutsideTheTutorialAFingerRecursEveryFrequencySeconds)
{
    show("tapGo");
    EXPECT_FALSE(hosting->hasFingers()) << "first shown after one interval";
    ASSERT_NE(timer(), nullptr);
    EXPECT_EQ(hosting->pendingFinger()->m_id, "tapGo");
    run(2.9f);
    EXPECT_FALSE(hosting->hasFingers());
    run(0.2f);
    EXPECT_EQ(hosting->fingers().size(), 1u);
    // A one-shot tap ends by itself (1.25 s); the next comes 3 s after the first.
    run(1.5f);
    EXPECT_FALSE(hosting->hasFingers());
    run(1.5f);
    EXPECT_EQ(hosting->fingers().size(), 1u);

    // The screen's end stops the repeating.
    manager().reset();
    hosting.reset();
    run(3.5f);
}

TEST_F(TutorialEnabledVCTest, AFingerWhoseNodesAreMissingShowsAndSchedulesNothing)
{
    for (const char* id : {"missingStart", "missingEnd", "once"}) {
        show(id);
        run(1.1f);
        EXPECT_FALSE(hosting->hasFingers()) << id;
        EXPECT_EQ(timer(), nullptr) << id;
    }
    EXPECT_EQ(hosting->pendingFinger()->m_id, "once") << "remembered, but it does not recur";

    configure(R"([{"id": "s", "tutorialGroup": "g", "completionTriggers": ["never"]}])");
    start("s");
    show("missingStart");
    show("missingEnd");
    EXPECT_FALSE(hosting->hasFingers());
}

}  // namespace
}  // namespace tutorialtest
