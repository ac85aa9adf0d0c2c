#include <string>

#include "2d/FontAtlas.h"
#include "2d/Label.h"
#include "2d/TextFieldTTF.h"
#include "TextTestSupport.h"
#include "base/Director.h"
#include "support/LogCapture.h"

using texttest::TextTest;

namespace {

sg::Label* trueTypeLabel(int size) {
    sg::Label* label = sg::Label::make();
    sg::TrueTypeConfig config;
    config.fontFilePath = texttest::shippedFont();
    config.fontSize = size;
    EXPECT_TRUE(label->applyTrueTypeConfig(config));
    return label;
}

}  // namespace

TEST_F(TextTest, LinesCountWithoutATrailingNewline) {
    sg::Label* label = sg::Label::make();
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\n\nb", 3}, {"\n", 1}};
    for (const Case& c : cases) {
        label->setText(c.text);
        label->countLines();
        EXPECT_EQ(label->getLineCount(), c.lines) << c.text;
    }
}

TEST_F(TextTest, InvalidUtf8ShowsTheValidPartAndLogs) {
    sg::Label* label = sg::Label::make();
    label->setText("old");
    Vrn::TestSupport::LogCapture log;
    label->setText("ab\xC3");
    EXPECT_EQ(label->getText(), "ab\xC3");
    EXPECT_EQ(label->getCurrentText(), std::u16string(u"ab\uFFFD"));
    EXPECT_FALSE(log.lines().empty());
    label->setText("x\xFFy");
    EXPECT_EQ(label->getCurrentText(), std::u16string(u"x\uFFFDy"));
}

TEST_F(TextTest, SameTextLeavesContentCleanAndBoxSetsWrapWidth) {
    sg::Label* label = trueTypeLabel(16);
    label->setText("hello");
    label->getContentSize();
    EXPECT_FALSE(label->isContentDirty());
    label->setText("hello");
    EXPECT_FALSE(label->isContentDirty());
    label->setBoxSize(100, 40);
    EXPECT_EQ(label->getWrapWidth(), 100.0f);
    label->setWrapWidth(30);
    EXPECT_EQ(label->getWrapWidth(), 100.0f);
}

TEST_F(TextTest, TrueTypeLabelPlacesLettersAndWrapsWords) {
    sg::Label* label = trueTypeLabel(20);
    label->setText("aa bb cc");
    const float oneLine = label->getContentSize().width;
    EXPECT_GT(oneLine, 0.0f);
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_EQ(label->getPlacedLetterCount(), 8);
    label->setWrapWidth(oneLine / 2);
    label->getContentSize();
    EXPECT_GE(label->getLineCount(), 2);
    EXPECT_NE(label->getCurrentText().find(u'\n'), std::u16string::npos);
    // The spaces before an inserted break are gone.
    EXPECT_EQ(label->getCurrentText().find(u" \n"), std::u16string::npos);
    EXPECT_LE(label->getContentSize().width, oneLine);
}

TEST_F(TextTest, SingleLongWordBreaksOnlyWithBreakAnywhere) {
    sg::Label* label = trueTypeLabel(20);
    label->setText("abcdefgh");
    const float width = label->getContentSize().width;
    label->setWrapWidth(width / 3);
    label->getContentSize();
    EXPECT_EQ(label->getLineCount(), 1);
    label->setBreakAnywhere(true);
    label->getContentSize();
    EXPECT_GE(label->getLineCount(), 3);
}

TEST_F(TextTest, LetterSpritesAreNullForNewlinesAndOutOfRange) {
    sg::Label* label = trueTypeLabel(20);
    label->setText("a\nb");
    EXPECT_EQ(label->getLetterSprite(1), nullptr);
    EXPECT_EQ(label->getLetterSprite(3), nullptr);
    sg::Sprite* first = label->getLetterSprite(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(label->getLetterSprite(0), first);
    sg::Label* platform = sg::Label::make();
    platform->setText("a");
    EXPECT_EQ(platform->getLetterSprite(0), nullptr);
}

TEST_F(TextTest, DistanceFieldScaleIsHiddenFromTheScaleGetters) {
    sg::Director::getInstance()->setContentScale(2.0f);
    sg::Label* label = sg::Label::make();
    sg::TrueTypeConfig config;
    config.fontFilePath = texttest::shippedFont();
    config.fontSize = 25;
    config.distanceFieldEnabled = true;
    ASSERT_TRUE(label->applyTrueTypeConfig(config));
    EXPECT_FLOAT_EQ(label->getDistanceFieldScale(), 1.0f);
    label->setHorizontalScale(2);
    EXPECT_FLOAT_EQ(label->getHorizontalScale(), 2.0f);
    sg::Director::getInstance()->setContentScale(1.0f);
}

TEST_F(TextTest, OutlineAndGlowChooseTheirPrograms) {
    sg::Label* label = trueTypeLabel(18);
    label->addOutline(sg::Color4B(255, 0, 0, 255), 0);
    EXPECT_EQ(label->getEffect(), sg::Label::Effect::None);
    EXPECT_EQ(label->getEffectColor().r, 255);
    label->addOutline(sg::Color4B(255, 0, 0, 255), 3);
    EXPECT_EQ(label->getTrueTypeConfig().outlineSize, 3);
    EXPECT_FALSE(label->getTrueTypeConfig().distanceFieldEnabled);
    EXPECT_EQ(label->getEffect(), sg::Label::Effect::Outline);
    label->clearEffects();
    EXPECT_EQ(label->getTrueTypeConfig().outlineSize, 0);
    EXPECT_EQ(label->getEffect(), sg::Label::Effect::None);

    sg::Label* platform = sg::Label::make();
    platform->addGlow(sg::Color4B(0, 255, 0, 255));
    EXPECT_EQ(platform->getEffect(), sg::Label::Effect::None);
    label->addGlow(sg::Color4B(0, 255, 0, 255));
    EXPECT_EQ(label->getEffect(), sg::Label::Effect::Glow);
    EXPECT_TRUE(label->getTrueTypeConfig().distanceFieldEnabled);
}

TEST_F(TextTest, ShadowIsAlwaysUnblurredAndPlatformTextRenders) {
    sg::Label* label = sg::Label::makeWithPlatformFont("Hi", "Helvetica", 20, sg::Size(), sg::TextHAlignment::Left,
                                                       sg::TextVAlignment::Top);
    label->addShadow(sg::Color4B(0, 0, 0, 128), sg::Size(2, -2), 5);
    EXPECT_EQ(label->getShadowBlurRadius(), 0);
    EXPECT_TRUE(label->isShadowEnabled());
    const sg::Size size = label->getContentSize();
    EXPECT_GT(size.width, 0.0f);
    EXPECT_NE(label->getPlatformTextSprite(), nullptr);
    EXPECT_EQ(label->getKind(), sg::Label::Kind::PlatformText);
}

TEST_F(TextTest, FailedBitmapFontFallsBackToPlatformText) {
    sg::Label* label = trueTypeLabel(14);
    EXPECT_FALSE(label->useBitmapFontFile(path("none.fnt"), sg::Vec2()));
    EXPECT_EQ(label->getKind(), sg::Label::Kind::PlatformText);
    EXPECT_EQ(label->getPlatformFontName(), "Helvetica");
    EXPECT_EQ(label->getPlatformFontSize(), 12.0f);
    EXPECT_EQ(label->getFontAtlas(), nullptr);
}

// ---- text input ----

namespace {

class Recorder : public sg::IMEDelegate {
public:
    explicit Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    bool mayAttach() override { return true; }
    bool mayDetach() override { return true; }
    void onAttached() override { log->push_back(name + " attached"); }
    void onDetached() override { log->push_back(name + " detached"); }
    void onKeyboardWillShow(sg::KeyboardFrameInfo&) override { log->push_back(name + " show"); }
    std::vector<std::string>* log;
    std::string name;
};

}  // namespace

TEST_F(TextTest, DispatcherSwitchesDelegatesAndAnnouncesToAllNewestFirst) {
    std::vector<std::string> log;
    Recorder a(&log, "a");
    Recorder b(&log, "b");
    auto* dispatcher = sg::TextInputDispatcher::instance();
    EXPECT_TRUE(a.attachToKeyboard());
    EXPECT_TRUE(b.attachToKeyboard());
    sg::KeyboardFrameInfo info;
    dispatcher->announceKeyboardWillShow(info);
    EXPECT_EQ(log, (std::vector<std::string>{"a attached", "a detached", "b attached", "b show", "a show"}));
    EXPECT_FALSE(a.detachFromKeyboard());
    EXPECT_TRUE(b.detachFromKeyboard());
    EXPECT_EQ(dispatcher->getActiveDelegate(), nullptr);
}

TEST_F(TextTest, TextFieldTakesTextUntilANewlineAndBackspacesWholeCharacters) {
    sg::TextFieldTTF* field = sg::TextFieldTTF::make();
    field->setupWithPlaceholder("name", sg::Size(200, 30), sg::TextHAlignment::Left, "Helvetica", 14);
    ASSERT_TRUE(field->attachToKeyboard());
    auto* dispatcher = sg::TextInputDispatcher::instance();
    dispatcher->deliverText("", 0);
    dispatcher->deliverText("ab\ncd", 5);
    EXPECT_EQ(field->getText(), "ab");
    EXPECT_EQ(dispatcher->getActiveDelegate(), nullptr);

    field->attachToKeyboard();
    dispatcher->deliverText("\xC3\xA9", 2);
    EXPECT_EQ(field->getText(), "ab\xC3\xA9");
    EXPECT_EQ(field->getCharCount(), 3);
    dispatcher->deliverDeleteBackward();
    EXPECT_EQ(field->getText(), "ab");
    dispatcher->deliverDeleteBackward();
    dispatcher->deliverDeleteBackward();
    EXPECT_EQ(field->getText(), "");
    EXPECT_EQ(field->Label::getText(), "name");
    field->detachFromKeyboard();
}

TEST_F(TextTest, SecureEntryShowsOneBulletPerByte) {
    sg::TextFieldTTF* field = sg::TextFieldTTF::make();
    field->setSecureEntry(true);
    field->setText("\xC3\xA9");
    EXPECT_EQ(field->getCharCount(), 1);
    EXPECT_EQ(field->Label::getText(), "\u2022\u2022");
    field->setPlaceholder("later");
    EXPECT_EQ(field->Label::getText(), "\u2022\u2022");
}
