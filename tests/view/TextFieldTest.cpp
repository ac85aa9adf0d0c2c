#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenTestSupport.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "view/Sprite.h"
#include "view/TextField.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewLayerNotes.h"

namespace {

using namespace Vrn;

bool isValidUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

class KeyboardScreen : public ViewController {
public:
    void onKeyboardShown(TextField* field) override
    {
        ++shown;
        ViewController::onKeyboardShown(field);
    }
    void onKeyboardHidden(TextField* field) override
    {
        ++hidden;
        ViewController::onKeyboardHidden(field);
    }
    int shown = 0;
    int hidden = 0;
};

class TextFieldTest : public viewtest::ScreenTest, public Lifetime {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Notif::NC<Notif::Generic>::instance().subscribe<MaxInputNote>(
            LifetimeCallback<void()>([](TextFieldTest& self) { ++self.refused; }, *this));
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(this);
        ScreenTest::TearDown();
    }
    TextField* field(const std::string& json)
    {
        TextField* f = TextField::createFromJson(JsonMap(json));
        holder = f;
        return f;
    }
    int refused = 0;
    scene_ptr<TextField> holder;
};

// Each insertion after "ab" in a field of at most 3: what the field holds and the notes posted.
TEST_F(TextFieldTest, MaximumLengthRefusesWithOneNote)
{
    struct Case {
        const char* inserted;
        const char* text;
        int notes;
    };
    const Case cases[] = {
        {"c", "abc", 0},
        {"cd", "ab", 1},
        {"c\nxyz", "abc", 0},  // a paste counts its bytes up to its first line break
    };
    for (const Case& c : cases) {
        refused = 0;
        TextField* f = field(R"({"max-length":3})");
        f->insertString("ab");
        f->insertString(c.inserted);
        EXPECT_EQ(f->getString(), c.text) << c.inserted;
        EXPECT_EQ(refused, c.notes) << c.inserted;
    }
    TextField* f = field(R"({"max-length":3})");
    f->insertString("abc");
    f->insertString("d");
    EXPECT_EQ(f->getString(), "abc");
    EXPECT_EQ(refused, 1);
}

TEST_F(TextFieldTest, LongPasteIsCutAtWholeCharacters)
{
    TextField* f = field(R"({"max-length":4})");
    f->insertString("\xC3\xA9\xC3\xA9\xC3\xA9");  // three two-byte letters, 6 bytes
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(isValidUtf8(f->getString())) << f->getString();
    EXPECT_EQ(f->getString(), "\xC3\xA9\xC3\xA9");

    TextField* g = field(R"({"max-length":3})");
    g->insertString("\xC3\xA9\xC3\xA9");  // 4 bytes; room for 3: one whole letter
    EXPECT_EQ(g->getString(), "\xC3\xA9");
    EXPECT_TRUE(isValidUtf8(g->getString()));
}

TEST_F(TextFieldTest, DeletingATwoByteLetterEmptiesTheText)
{
    TextField* f = field("{}");
    f->insertString("\xC3\xA9");
    f->deleteBackward();
    EXPECT_EQ(f->getString(), "");
}

TEST_F(TextFieldTest, ShownEndOfALongTextIsWholeCharacters)
{
    viewtest::installTestFont();
    TextField* f = field(R"({"max-width":1,"font":"TestSans.ttf","font-size":12})");
    EXPECT_EQ(f->getMaxWidth(), 1.0f * ScreenScale::getContentScale());
    f->insertString("a\xC3\xA9\xE2\x82\xAC\xC3\xA9");
    EXPECT_EQ(f->getString(), "a\xC3\xA9\xE2\x82\xAC\xC3\xA9");
    EXPECT_TRUE(isValidUtf8(f->getDisplayText())) << f->getDisplayText();
    const std::string full = f->getString();
    EXPECT_EQ(full.compare(full.size() - f->getDisplayText().size(), std::string::npos, f->getDisplayText()), 0);
}

TEST_F(TextFieldTest, EnabledTintsTheBackgroundAndCursorBlinks)
{
    TextField* f = field(R"({"image":true,"width":20,"height":8})");
    ASSERT_NE(f->getBackground(), nullptr);
    f->setEnabled(false);
    EXPECT_EQ(f->getBackground()->getColor(), sg::Color3B(128, 128, 128));
    EXPECT_FALSE(f->isTouchEnabled());
    f->setEnabled(true);
    EXPECT_EQ(f->getBackground()->getColor(), sg::Color3B(255, 255, 255));

    scene->attachChild(f);
    f->setCursorMode(1);
    f->insertString("ab");
    tick(0.0f);
    tick(0.6f);
    EXPECT_TRUE(f->isCursorVisible());
    EXPECT_EQ(f->getString(), "ab");  // the cursor is only shown
    f->setCursorMode(0);
    EXPECT_FALSE(f->isCursorVisible());
}

TEST_F(TextFieldTest, KeyboardNoticesReachTheNearestControllerAndShiftTheView)
{
    auto screen = std::make_shared<KeyboardScreen>();
    screen->getView()->setViewController(screen.get());  // as a layout load does
    View* inner = View::createInParent(View::createInParent(screen->getView()));
    TextField* f = field(R"({"width":20,"height":8})");
    f->setAnchor(sg::Vec2(0, 0));
    f->setPositionFromVec2(sg::Vec2(10, 20));
    f->setLayoutWidth(20);
    f->setLayoutHeight(8);
    inner->attachChild(f);
    screen->setClosesOnOutsideTap(false);
    manager().pushViewController(screen, false);

    f->beginEditing(nullptr);
    EXPECT_EQ(screen->shown, 1);
    // Not the manager's active field: the view stays.
    EXPECT_EQ(screen->getView()->countRunningActions(), 0);
    f->endEditing();
    EXPECT_EQ(screen->hidden, 1);

    // Focused through a tap: the view moves up (tag 100), and back down when editing ends (101).
    tap(15, 22);
    EXPECT_EQ(manager().getActiveTextField(), f);
    EXPECT_EQ(screen->shown, 2);
    EXPECT_NE(screen->getView()->findActionWithTag(100), nullptr);
    manager().endTextEditing();
    EXPECT_EQ(screen->hidden, 2);
    EXPECT_NE(screen->getView()->findActionWithTag(101), nullptr);

    // A field outside any controller's view reaches none.
    TextField* loose = field("{}");
    scene->attachChild(loose);
    loose->beginEditing(nullptr);
    loose->endEditing();
    EXPECT_EQ(screen->shown, 2);
    EXPECT_EQ(screen->hidden, 2);
}

}  // namespace
