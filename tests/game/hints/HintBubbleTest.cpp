// HUD dialogues: the record and its table, the bubble shown in place in the HUD's hint context
// (persistent until hidden by its id), the stand-alone bubble that slides out after its display
// time and dismisses itself, the call-to-action button and the bubble fitted to its text.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogNotes.h"
#include "HUDDialogue.h"
#include "HintBubbleStage.h"
#include "HintContextParams.h"
#include "core/ActionPerformer.h"
#include "support/LogCapture.h"

namespace hintstest {
namespace {

using Vrn::HintContextModal;
using Vrn::HintContextParams;
using Vrn::HUDDialogueFactory;

class HintBubbleTest : public HintBubbleStage {
protected:
    static bool at(Vrn::View* bubble, const sg::Vec2& where)
    {
        return bubble && viewtest::samePoint(bubble->getPositionRef(), where.x, where.y);
    }
    static bool onStack(const std::shared_ptr<Vrn::ViewController>& controller)
    {
        const auto& stack = manager().getViewControllers();
        return std::find(stack.begin(), stack.end(), controller) != stack.end();
    }
};

TEST_F(HintBubbleTest, TheRecordReadsItsKeysWithDefaultsAndPlacesItselfByItsEdge)
{
    dialogues(R"([{"id": "plain", "local:text": "SHORT"},
        {"id": "top", "edge": "top", "edgePct": 0.25, "offsetFromEdge": 10, "displayTime": 2.5, "showOnce": true,
         "imagename": "face.png", "action": "act", "actionParam": "p", "closeFor": "x"},
        {"id": "bottom", "edge": "bottom", "edgePct": 0.25, "offsetFromEdge": 10},
        {"id": "left", "edge": "left", "edgePct": 0.25, "offsetFromEdge": 10},
        {"id": "right", "edge": "right", "edgePct": 0.25, "offsetFromEdge": 10}])");
    HUDDialogueFactory& table = HUDDialogueFactory::instance();
    const Vrn::HUDDialogue* plain = table.getConfig("plain");
    EXPECT_EQ(plain->m_textToken, "SHORT");
    EXPECT_EQ(plain->m_displayTime, 5.0f);
    EXPECT_EQ(plain->m_edge, 't');
    EXPECT_TRUE(viewtest::samePoint(plain->screenPosition(), 240.0f, 320.0f));

    const Vrn::HUDDialogue* top = table.getConfig("top");
    EXPECT_EQ(top->m_displayTime, 2.5f);
    EXPECT_TRUE(top->m_showOnce);
    EXPECT_EQ(top->m_imageName, "face.png");
    EXPECT_EQ(top->m_action, "act");
    EXPECT_EQ(top->m_actionParam, "p");
    EXPECT_EQ(top->m_closeFor, "x");
    EXPECT_TRUE(viewtest::samePoint(top->screenPosition(), 120.0f, 310.0f));
    EXPECT_TRUE(viewtest::samePoint(table.getConfig("bottom")->screenPosition(), 120.0f, 10.0f));
    EXPECT_TRUE(viewtest::samePoint(table.getConfig("left")->screenPosition(), 10.0f, 80.0f));
    EXPECT_TRUE(viewtest::samePoint(table.getConfig("right")->screenPosition(), 470.0f, 80.0f));
}

TEST_F(HintBubbleTest, TheTableCachesUntilReloadWarnsOnceForDuplicatesAndFailsForBadRecords)
{
    const char* duplicateWarning = "Length does not match; Duplicate IDs in %s?";
    const int warningsBefore = Vrn::TestSupport::contentErrors(duplicateWarning);
    dialogues(R"([{"id": "a", "local:text": "SHORT"}, {"id": "a", "local:text": "SHORT"},
                  {"id": "bad", "edge": "x"}])");
    HUDDialogueFactory& table = HUDDialogueFactory::instance();
    EXPECT_EQ(Vrn::TestSupport::contentErrors(duplicateWarning) - warningsBefore, 1);
    EXPECT_EQ(table.getIds(), (std::set<std::string>{"a", "bad"}));

    const Vrn::HUDDialogue* first = table.getConfig("a");
    EXPECT_EQ(table.getConfig("a"), first);
    std::set<std::string> needed, wanted;
    table.addNeededAndWantedFiles(needed, wanted);
    EXPECT_TRUE(needed.empty() && wanted.empty());

    EXPECT_EQ(failure([&] { table.getConfig("bad"); }), "Edge case broken for edge x");
    EXPECT_EQ(failure([&] { table.getConfig("nope"); }), "Config empty for id nope in HUDDialogue");
    EXPECT_EQ(failure([&] { HintContextParams params("nope"); }), "Config empty for id nope in HUDDialogue");
}

TEST_F(HintBubbleTest, AHudDialogueShowsInPlaceInTheHudUntilHiddenByItsId)
{
    makeHud();
    dialogues(R"([{"id": "hello", "local:text": "HELLO", "imagename": "face.png"}])");
    Vrn::ShowHUDDialogueNote note;
    note.dialogueId = "hello";
    note.args = {"Ann", "welcome"};
    hud->showHintContext(HintContextParams(note));

    ASSERT_NE(hud->shownHintDialogue(), nullptr);
    EXPECT_EQ(hud->shownHintDialogue()->m_id, "hello");
    const std::shared_ptr<HintContextModal> modal = hud->hintModal();
    ASSERT_NE(modal, nullptr);
    Vrn::View* bubble = modal->bubble();
    ASSERT_NE(bubble, nullptr);
    // In the HUD's own tree, at the dialogue's place; the hidden place is above the screen.
    EXPECT_EQ(modal->getView()->getParentNode(), hud->getView());
    EXPECT_TRUE(modal->isShown());
    EXPECT_TRUE(at(bubble, sg::Vec2(240.0f, 320.0f)));
    EXPECT_TRUE(viewtest::samePoint(modal->hiddenPosition(), 240.0f, 344.0f));
    EXPECT_EQ(modal->thumbnail(), "face.png");
    run(1.0f / 60.0f);
    EXPECT_EQ(labelText(bubble, "centered_label_description"), "Hello Ann, welcome");
    EXPECT_EQ(labelText(bubble, "cta_btn_label"), "Next");
    EXPECT_FALSE(node(bubble, "cta_btn")->asNode()->isVisible()) << "no callback and no action";

    // Persistent: it outlasts its display time; another id leaves it.
    run(6.0f);
    hud->hideHintContext("other");
    run(0.5f);
    EXPECT_TRUE(modal->isShown());
    EXPECT_TRUE(at(bubble, sg::Vec2(240.0f, 320.0f)));
    EXPECT_EQ(bubble->getOpacity(), 255);

    hud->hideHintContext("hello");
    EXPECT_EQ(hud->shownHintDialogue(), nullptr);
    run(0.4f);
    EXPECT_FALSE(modal->isShown());
    EXPECT_TRUE(at(bubble, sg::Vec2(240.0f, 344.0f)));
    EXPECT_FALSE(bubble->isVisible());
}

TEST_F(HintBubbleTest, AStandAloneTimedBubbleSlidesOutAfterItsDisplayTimeAndDismissesItself)
{
    dialogues(R"([{"id": "tip", "local:text": "SHORT"}])");
    auto modal = std::make_shared<HintContextModal>();
    Vrn::ShowTimedHUDDialogueNote note;
    note.dialogueId = "tip";
    modal->showHintContext(HintContextParams(note));
    manager().pushViewController(modal, false);
    Vrn::View* bubble = modal->bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(modal->isPersistent());
    EXPECT_TRUE(at(bubble, sg::Vec2(240.0f, 320.0f))) << "shown at once";

    run(4.9f);
    EXPECT_TRUE(at(bubble, sg::Vec2(240.0f, 320.0f)));
    EXPECT_EQ(bubble->getOpacity(), 255);
    EXPECT_TRUE(onStack(modal));

    // 5.0 s by default, then 0.3 s of slide and fade.
    run(0.25f);
    EXPECT_GT(bubble->getPositionRef().y, 320.0f);
    EXPECT_LT(bubble->getPositionRef().y, 344.0f);
    run(0.25f);
    EXPECT_TRUE(at(bubble, sg::Vec2(240.0f, 344.0f)));
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_FALSE(onStack(modal));
}

TEST_F(HintBubbleTest, TheButtonIsLabelledByTheTokenAndShownOnlyWithSomethingToDo)
{
    static std::vector<std::string> ran;
    ran.clear();
    Vrn::ActionPerformer::addActions({{"bubbleTestAction", [](const std::string& arg) { ran.push_back(arg); }}});
    dialogues(R"([{"id": "plain", "local:text": "SHORT"},
                  {"id": "acting", "local:text": "SHORT", "action": "bubbleTestAction", "actionParam": "p"}])");
    struct Case {
        const char* what;
        const char* dialogue;
        const char* token;
        bool withCallback;
        const char* label;
        bool visible;
        std::vector<std::string> ranAfterPress;
        int callbacksAfterPress;
    };
    const Case cases[] = {
        {"nothing to do", "plain", "", false, "Next", false, {}, 0},
        {"a callback", "plain", "GO_ON", true, "Go on", true, {}, 1},
        {"the record's action before the callback", "acting", "", true, "Next", true, {"p"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ran.clear();
        int callbacks = 0;
        auto modal = std::make_shared<HintContextModal>();
        Vrn::ShowHUDDialogueNote note;
        note.dialogueId = c.dialogue;
        note.ctaToken = c.token;
        if (c.withCallback) note.callback = [&callbacks] { ++callbacks; };
        modal->showHintContext(HintContextParams(note));
        manager().pushViewController(modal, false);
        run(1.0f / 60.0f);
        Vrn::View* bubble = modal->bubble();
        EXPECT_EQ(labelText(bubble, "cta_btn_label"), c.label);
        EXPECT_EQ(node(bubble, "cta_btn")->asNode()->isVisible(), c.visible);
        tap(Vrn::AugmentedNode::findChild<Vrn::Button>(bubble, "cta_btn"));
        EXPECT_EQ(ran, c.ranAfterPress);
        EXPECT_EQ(callbacks, c.callbacksAfterPress);
        if (c.visible) {
            EXPECT_EQ(modal->getView()->getChildCount(), 0u) << "the view is emptied";
            EXPECT_FALSE(modal->hasCallToAction());
        }
        manager().removeViewController(modal.get());
    }
}

TEST_F(HintBubbleTest, TheBackgroundFitsTheTextWithAMinimumOfThirtyFour)
{
    dialogues(R"([{"id": "short", "local:text": "SHORT"}, {"id": "long", "local:text": "TWO_LINES"}])");
    float heights[2] = {0.0f, 0.0f};
    float textHeights[2] = {0.0f, 0.0f};
    const char* ids[2] = {"short", "long"};
    for (int i = 0; i < 2; ++i) {
        auto modal = std::make_shared<HintContextModal>();
        Vrn::ShowHUDDialogueNote note;
        note.dialogueId = ids[i];
        modal->showHintContext(HintContextParams(note));
        manager().pushViewController(modal, false);
        run(1.0f / 60.0f);
        auto* label = Vrn::AugmentedNode::findChild<Vrn::Label>(modal->bubble(), "centered_label_description");
        auto* background = Vrn::AugmentedNode::findChild<Vrn::Sprite>(modal->bubble(), "dialog_bubble_bg");
        ASSERT_TRUE(label && background);
        textHeights[i] = label->getContentSize().height;
        heights[i] = background->getWantedSize().height;
        // The label moves by half of what the background grew, downwards.
        EXPECT_FLOAT_EQ(label->getPositionY(), 2.0f + (24.0f - heights[i]) * 0.5f);
        manager().removeViewController(modal.get());
    }
    ASSERT_LT(textHeights[0] + 8.0f, 34.0f);
    EXPECT_EQ(heights[0], 34.0f);
    ASSERT_GT(textHeights[1] + 8.0f, 34.0f);
    EXPECT_EQ(heights[1], textHeights[1] + 8.0f);
}

}  // namespace
}  // namespace hintstest
