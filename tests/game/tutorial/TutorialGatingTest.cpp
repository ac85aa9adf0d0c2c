// Input gating during a step (kinds, touches by named path, tap actions) and the progress queries.

#include "view/Button.h"
#include "view/View.h"

#include "TutorialFixture.h"

namespace tutorialtest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(TutorialTest, WithoutAStepEverythingIsAllowed)
{
    steps(R"({"s":{"id":"s","completionTriggers":["e"]}})");
    for (int kind = 0; kind <= 12; ++kind) EXPECT_TRUE(manager->isInteractionAllowed(kind, "x")) << kind;
    Vrn::View* node = Vrn::View::create();
    node->retain();
    EXPECT_TRUE(manager->isTouchAllowed(*node));
    node->release();
    EXPECT_TRUE(manager->canSave());
    EXPECT_FALSE(manager->isStepActive());
}

TEST_F(TutorialTest, InteractionKindsDuringAStep)
{
    steps(R"({
      "s":{"id":"s","completionTriggers":[{"tapBuilding":"mill"},"buttonPressed"],"tappableChars":["kai"]},
      "cam":{"id":"cam","completionTriggers":["e"],"camera":{"zoom":2}}})");
    start("s");
    struct Case {
        int kind;
        const char* id;
        bool allowed;
    };
    const Case cases[] = {
        {2, "kai", true},  {2, "other", false}, {2, "", true},      {3, "mill", true},   {4, "", false},
        {1, "", true},     {1, "named", false}, {6, "", true},      {8, "", false},      {9, "x", false},
        {10, "", false},   {11, "kai", false},  {7, "act", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager->isInteractionAllowed(c.kind, c.id), c.allowed) << c.kind << " " << c.id;

    manager->completeStep();
    manager->startStep("cam");
    EXPECT_FALSE(manager->isInteractionAllowed(6, "")) << "a step that places the camera locks it";
}

TEST_F(TutorialTest, TapActionsTakeATapOver)
{
    steps(R"({"s":{"id":"s","completionTriggers":["e"],"tappableBuildings":["mill"],
        "tapId":["mill","hud"],"tapActions":["rec","rec"],"tapParams":["tapped mill","tapped hud"]}})");
    start("s");
    EXPECT_TRUE(manager->isInteractionAllowed(3, "mill"));
    EXPECT_TRUE(performed().empty());
    EXPECT_FALSE(manager->isTapAllowed(3, "mill"));
    EXPECT_EQ(performed(), (Strings{"rec:tapped mill"}));
    EXPECT_FALSE(manager->isTapAllowed(3, "farm"));
    EXPECT_EQ(performed().size(), 1u);
}

// r > (unnamed) > panel > {ok, cancel > icon}, and an unnamed node under panel.
class TouchTest : public TutorialTest {
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        root = Vrn::View::create();
        root->retain();
        root->setAugmentedName("r");
        panel = Vrn::View::createInParent(Vrn::View::createInParent(root));
        panel->setAugmentedName("panel");
        ok = Vrn::View::createInParent(panel);
        ok->setAugmentedName("ok");
        cancel = Vrn::View::createInParent(panel);
        cancel->setAugmentedName("cancel");
        icon = Vrn::View::createInParent(cancel);
        icon->setAugmentedName("icon");
        unnamed = Vrn::View::createInParent(panel);
    }
    void TearDown() override
    {
        root->release();
        TutorialTest::TearDown();
    }
    Vrn::View* root = nullptr;
    Vrn::View* panel = nullptr;
    Vrn::View* ok = nullptr;
    Vrn::View* cancel = nullptr;
    Vrn::View* icon = nullptr;
    Vrn::View* unnamed = nullptr;
};

TEST_F(TouchTest, TouchesPassOnANamedPathSuffixTheStepAllows)
{
    steps(R"({"s":{"id":"s","completionTriggers":["e"],"tappableButtons":["panel.cancel"],
                   "tapId":["r.panel.ok"],"tapActions":["rec"],"tapParams":["ok taken"]},
              "any":{"id":"any","completionTriggers":["buttonPressed"]},
              "none":{"id":"none","completionTriggers":["e"]}})");
    start("s");
    EXPECT_TRUE(manager->isTouchAllowed(*cancel));
    EXPECT_FALSE(manager->isTouchAllowed(*icon)) << "a child of the allowed button";
    EXPECT_FALSE(manager->isTouchAllowed(*unnamed)) << "its paths are panel and r.panel";
    EXPECT_TRUE(performed().empty());
    EXPECT_FALSE(manager->isTouchAllowed(*ok)) << "taken over by the tap action of its full path";
    EXPECT_EQ(performed(), (Strings{"rec:ok taken"}));

    // Only the empty id allowed: no named node passes.
    manager->completeStep();
    manager->startStep("any");
    EXPECT_TRUE(manager->isInteractionAllowed(1, ""));
    EXPECT_FALSE(manager->isTouchAllowed(*cancel));

    // Nothing allowed, except inside the screens a step never blocks.
    manager->completeStep();
    manager->startStep("none");
    EXPECT_FALSE(manager->isTouchAllowed(*cancel));
    root->setAugmentedName("ZOErrorModal");
    EXPECT_TRUE(manager->isTouchAllowed(*icon));
}

TEST_F(TutorialTest, StepCompletionFollowsGroupsAndTheRunningChain)
{
    steps(R"({"g1":{"id":"g1","tutorialGroup":"G","nextId":"g2","completionTriggers":["e"]},
              "g2":{"id":"g2","tutorialGroup":"G","nextId":"g3","completionTriggers":["e"]},
              "g3":{"id":"g3","tutorialGroup":"G","completionTriggers":["e"]},
              "h1":{"id":"h1","tutorialGroup":"H","completionTriggers":["e"]}})");
    EXPECT_TRUE(manager->isStepComplete("h1")) << "no tutorial runs";
    start("g1");
    manager->queueEvent("e", "");
    pass(16);
    EXPECT_EQ(current(), "g2");
    EXPECT_TRUE(manager->isStepComplete("g1"));
    EXPECT_FALSE(manager->isStepComplete("g2"));
    EXPECT_FALSE(manager->isStepComplete("g3"));
    EXPECT_FALSE(manager->isStepComplete("h1")) << "a step of another group while G runs";
    EXPECT_TRUE(manager->isStepComplete("unknown"));
    manager->queueEvent("e", "");
    manager->queueEvent("e", "");
    pass(16);
    EXPECT_TRUE(manager->isStepComplete("g3"));
    EXPECT_TRUE(manager->isGroupCompleted("G"));
}

}  // namespace
}  // namespace tutorialtest
