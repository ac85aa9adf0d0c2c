#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "2d/TextFieldTTF.h"
#include "UITestSupport.h"
#include "platform/linux/NativeView.h"

namespace {

using sg::NativeGLView;
using Notification = NativeGLView::KeyboardNotification;

// An input delegate that records what reaches it.
class Recorder : public sg::IMEDelegate {
public:
    bool mayAttach() override { return true; }
    bool mayDetach() override { return true; }
    void insertText(const char* bytes, size_t length) override { inserted.emplace_back(bytes, length); }
    void deleteBackward() override { ++deletions; }
    void onKeyboardWillShow(sg::KeyboardFrameInfo& info) override { frames.push_back(info); }
    void onKeyboardDidShow(sg::KeyboardFrameInfo& info) override { frames.push_back(info); }
    void onKeyboardDidHide(sg::KeyboardFrameInfo& info) override { frames.push_back(info); }

    std::vector<std::string> inserted;
    int deletions = 0;
    std::vector<sg::KeyboardFrameInfo> frames;
};

class KeyboardInputTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        recorder = std::make_unique<Recorder>();
        recorder->attachToKeyboard();
        view = std::make_shared<NativeGLView>();
        view->setFrame(sg::Rect(0, 0, 320, 784));
        view->didMoveToWindow();
    }
    void TearDown() override {
        recorder->detachFromKeyboard();
        recorder.reset();
        director->attachGLView(nullptr);
        UITest::TearDown();
    }
    std::unique_ptr<Recorder> recorder;
    std::shared_ptr<NativeGLView> view;
};

TEST_F(KeyboardInputTest, TypedTextAndDeletionsReachTheDelegate) {
    view->insertText("\xC3\xA9");  // two-byte character
    ASSERT_EQ(recorder->inserted.size(), 1u);
    EXPECT_EQ(recorder->inserted[0].size(), 2u);
    EXPECT_EQ(recorder->inserted[0], "\xC3\xA9");
    view->insertText("\xC3");  // no UTF-8 form: not sent
    EXPECT_EQ(recorder->inserted.size(), 1u);

    // Window events, only while the keyboard was asked for.
    view->onWindowCharacter(0x41);
    EXPECT_EQ(recorder->inserted.size(), 1u);
    view->becomeFirstResponder();
    view->onWindowCharacter(0x20AC);
    EXPECT_EQ(recorder->inserted.back(), "\xE2\x82\xAC");
    view->onWindowCharacter(0xD800);
    EXPECT_EQ(recorder->inserted.size(), 2u);
    view->onWindowBackspace();
    EXPECT_EQ(recorder->deletions, 1);
}

TEST_F(KeyboardInputTest, MarkedTextIsCommittedOnlyByUnmarking) {
    view->unmarkText();
    EXPECT_TRUE(recorder->inserted.empty());
    view->setMarkedText("ka");
    EXPECT_TRUE(recorder->inserted.empty());
    view->unmarkText();
    EXPECT_EQ(recorder->inserted, (std::vector<std::string>{"ka"}));
    EXPECT_FALSE(view->markedText().has_value());

    view->setMarkedText("ki");
    view->deleteBackward();
    EXPECT_EQ(recorder->deletions, 1);
    view->unmarkText();
    EXPECT_EQ(recorder->inserted.size(), 1u);
}

TEST_F(KeyboardInputTest, FirstResponderOnlyWhenAsked) {
    EXPECT_FALSE(view->canBecomeFirstResponder());
    EXPECT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->canBecomeFirstResponder());
    view->resignFirstResponder();
    EXPECT_FALSE(view->canBecomeFirstResponder());
    EXPECT_EQ(view->autocorrectionType(), 0);
    view->setUsesSecureTextEntry(true);
    EXPECT_EQ(view->autocorrectionType(), 1);
    EXPECT_TRUE(view->isSecureTextEntry());
}

TEST_F(KeyboardInputTest, KeyboardFramesArriveInDesignUnits) {
    auto* glView = new uitest::TestView();
    glView->setFrameSize(640, 1568);
    glView->setDesignResolution(320, 784, sg::ResolutionPolicy::Stretch);  // scales 2
    director->attachGLView(glView);
    glView->release();
    view->setContentScaleFactor(2.0f);
    for (int orientation : {1, 3}) {
        view->setStatusBarOrientation(orientation);  // any orientation from version 8 on
        Notification n{NativeGLView::KeyboardEvent::WillShow, sg::Rect(0, 784, 320, 216), sg::Rect(0, 568, 320, 216),
                       0.25};
        recorder->frames.clear();
        view->onUIKeyboardNotification(n);
        ASSERT_EQ(recorder->frames.size(), 1u);
        const sg::Rect& end = recorder->frames[0].endRect;
        EXPECT_FLOAT_EQ(end.origin.x, 0.0f);
        EXPECT_FLOAT_EQ(end.origin.y, 0.0f);
        EXPECT_FLOAT_EQ(end.size.width, 320.0f);
        EXPECT_FLOAT_EQ(end.size.height, 216.0f);
        EXPECT_FLOAT_EQ(recorder->frames[0].duration, 0.25f);
    }
    EXPECT_TRUE(view->keyboardShowNotification().has_value());

    Notification shown{NativeGLView::KeyboardEvent::DidShow, sg::Rect(), sg::Rect(0, 568, 320, 216), 0.25};
    view->onUIKeyboardNotification(shown);
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_FLOAT_EQ(view->caretRectForPosition().origin.y, 784.0f - (0 + 216 + 12));
    EXPECT_FLOAT_EQ(view->caretRectForPosition().size.height, 0.0f);
    Notification hidden{NativeGLView::KeyboardEvent::DidHide, sg::Rect(), sg::Rect(), 0.25};
    view->onUIKeyboardNotification(hidden);
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_FLOAT_EQ(view->caretRectForPosition().size.width, 0.0f);

    // The remembered will-show is told again for another edit box.
    recorder->frames.clear();
    view->doAnimationWhenAnotherEditBeClicked();
    EXPECT_EQ(recorder->frames.size(), 1u);
}

TEST_F(KeyboardInputTest, NegativeViewportLowersTheBeginFrame) {
    auto* glView = new uitest::TestView();
    glView->setDesignResolution(32, 64, sg::ResolutionPolicy::Cover);  // scale 2, viewport y -32
    director->attachGLView(glView);
    glView->release();
    ASSERT_LT(glView->getViewportRect().origin.y, 0.0f);
    const float vy = glView->getViewportRect().origin.y;
    const float sy = glView->getScaleY();
    view->setFrame(sg::Rect(0, 0, 64, 100));
    Notification n{NativeGLView::KeyboardEvent::WillShow, sg::Rect(0, 60, 64, 40), sg::Rect(0, 60, 64, 40), 0.1};
    view->onUIKeyboardNotification(n);
    ASSERT_EQ(recorder->frames.size(), 1u);
    EXPECT_FLOAT_EQ(recorder->frames[0].beginRect.origin.y, (0.0f + vy) / sy);
    EXPECT_FLOAT_EQ(recorder->frames[0].beginRect.size.height, (40.0f - vy) / sy);
    EXPECT_FLOAT_EQ(recorder->frames[0].endRect.origin.y, 0.0f);
    EXPECT_FLOAT_EQ(recorder->frames[0].endRect.size.height, (40.0f - vy) / sy);
}

TEST_F(KeyboardInputTest, SlidingMovesTheViewByPositiveDistancesOnly) {
    view->setOriginalRect(sg::Rect(0, 0, 320, 784));
    view->doAnimationWhenKeyboardMoveWithDuration(0.3, -5.0f);
    EXPECT_FLOAT_EQ(view->getFrame().origin.y, 0.0f);
    view->doAnimationWhenKeyboardMoveWithDuration(0.3, 40.0f);
    EXPECT_FLOAT_EQ(view->getFrame().origin.y, -40.0f);
    EXPECT_DOUBLE_EQ(view->getLastAnimationDuration(), 0.3);
}

TEST_F(KeyboardInputTest, TouchAfterKeyboardShowResignsThePlatformTextField) {
    auto other = std::make_shared<sg::NativeView>("UIView");
    auto field = std::make_shared<sg::NativeView>("UICustomUITextField");
    view->addSubview(other);
    view->addSubview(field);
    other->becomeFirstResponder();
    field->becomeFirstResponder();
    view->handleTouchesAfterKeyboardShow();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(other->isFirstResponder());
}

}  // namespace
