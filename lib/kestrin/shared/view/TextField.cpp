#include "view/TextField.h"

#include <cmath>

#include <boost/format.hpp>

#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "view/FontRegistry.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

namespace {

constexpr float kBlinkInterval = 0.5f;
const char* const kBlinkKey = "TextField::cursorBlink";

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the longest prefix of at most limit bytes that ends on a whole UTF-8 character.
std::size_t utf8Prefix(const std::string& text, std::size_t limit)
{
    if (limit >= text.size()) return text.size();
    while (limit > 0 && isContinuationByte(text[limit])) --limit;
    return limit;
}

// The byte length of the first UTF-8 character.
std::size_t firstCharLength(const std::string& text)
{
    std::size_t length = 1;
    while (length < text.size() && isContinuationByte(text[length])) ++length;
    return std::min(length, text.size());
}

sg::TextHAlignment alignmentOf(const std::string& word)
{
    if (word == "center") return sg::TextHAlignment::Center;
    if (word == "right") return sg::TextHAlignment::Right;
    return sg::TextHAlignment::Left;
}

}  // namespace

TextField* TextField::createFromJson(const JsonMap& entry)
{
    auto* field = new TextField();
    const sg::Size dimensions(entry.getFloatOr("width", 0.0f), entry.getFloatOr("height", 0.0f));
    const std::string font = FontRegistry::getFontFace(entry.getString("font")).path;
    if (!field->init() || !field->initField(entry.getString("placeholder-text"), font,
                                            float(entry.getIntOr("font-size", 10)), dimensions,
                                            alignmentOf(entry.getString("alignment")))) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    field->setMaxWidth(entry.getFloatOr("max-width", 0.0f) * ScreenScale::getContentScale());
    field->m_maxLength = entry.getIntOr("max-length", 0);

    const JsonArray color = entry.getArray("color");
    if (!color.isEmpty()) {
        auto channel = [&color](std::size_t i) {
            return uint8_t(color.getType(i) == JsonValueType::Null ? 255 : color.getNumberOr(i, 255));
        };
        field->setColor(sg::Color3B(channel(0), channel(1), channel(2)));
    }
    if (entry.getBoolOr("image", false)) {
        Sprite* background = Sprite::createFromJson(entry, false);
        if (background) {
            field->m_background = background;
            field->attachChildWithTag(background, field->getLocalOrder() - 1, 0);
            background->setPositionFromVec2(sg::Vec2(0.0f, 0.0f));
            background->setAnchor(sg::Vec2(0.0f, 0.0f));
        }
    }
    field->evenOutSize();
    return field;
}

bool TextField::initField(const std::string& placeholder, const std::string& font, float fontSize,
                          const sg::Size& dimensions, sg::TextHAlignment alignment)
{
    const bool ok = setupWithPlaceholder(placeholder, dimensions, alignment, font, fontSize);
    setString("");
    evenOutSize();
    return ok;
}

// --- text ---

void TextField::setText(const std::string& text)
{
    setString(text);
}

void TextField::setString(const std::string& text)
{
    sg::TextFieldTTF::setText(text);
    m_text = text;
    evenOutSize();
}

void TextField::setStringFromFormat(const boost::format& format)
{
    setString(format.str());
}

void TextField::insertString(const std::string& text)
{
    insertText(text.data(), text.size());
}

void TextField::insertStringFromFormat(const boost::format& format)
{
    insertString(format.str());
}

void TextField::showFullText()
{
    sg::TextFieldTTF::setText(m_text);
}

void TextField::insertText(const char* bytes, size_t length)
{
    showFullText();
    const std::string typed(bytes, length);
    if (m_maxLength == 0) {
        sg::TextFieldTTF::insertText(bytes, length);
        m_text = getEditedText();
        fitToMaxWidth();
        return;
    }
    const std::size_t lineBreak = typed.find('\n');
    const std::size_t counted = lineBreak == std::string::npos ? typed.size() : lineBreak;
    if (std::size_t(getCharCount()) + counted <= std::size_t(m_maxLength)) {
        sg::TextFieldTTF::insertText(bytes, length);
        m_text = getEditedText();
        fitToMaxWidth();
        return;
    }
    if (counted > std::size_t(m_maxLength)) {
        // A long paste: what still fits, cut at a whole character, then a line break ends editing.
        const std::size_t room = std::size_t(std::max(0, m_maxLength - getCharCount()));
        const std::string kept = typed.substr(0, utf8Prefix(typed, room)) + "\n";
        sg::TextFieldTTF::insertText(kept.data(), kept.size());
        m_text = getEditedText();
    }
    Notif::NC<Notif::Generic>::instance().post(MaxInputNote{this});
}

void TextField::deleteBackward()
{
    showFullText();
    sg::TextFieldTTF::deleteBackward();
    m_text = getEditedText();
    evenOutSize();
    if (!m_displayText.empty()) {
        if (getContentSize().width > m_maxWidth) fitToMaxWidth();
        else m_displayText.clear();
    }
}

void TextField::setMaxWidth(float maxWidth)
{
    m_maxWidth = maxWidth;
    m_hasMaxWidth = maxWidth != 0.0f;
}

void TextField::fitToMaxWidth()
{
    if (!m_hasMaxWidth || getContentSize().width <= m_maxWidth) return;
    const std::string full = m_text;
    m_displayText = full;
    // Whole characters only, so the shown end is always valid UTF-8.
    while (!m_displayText.empty() && getContentSize().width > m_maxWidth) {
        m_displayText.erase(0, firstCharLength(m_displayText));
        setString(m_displayText);
    }
    setString(full);
    refreshDisplay();
}

void TextField::resetDisplayText()
{
    m_displayText.clear();
    fitToMaxWidth();
}

void TextField::refreshDisplay()
{
    std::string shown = (m_hasMaxWidth && !m_displayText.empty()) ? m_displayText : m_text;
    if (m_cursorVisible) shown += "|";
    sg::TextFieldTTF::setText(shown);
    evenOutSize();
}

void TextField::evenOutSize()
{
    const sg::Size& size = getContentSize();
    float w = std::trunc(size.width), h = std::trunc(size.height);
    const sg::Vec2& anchor = getAnchor();
    if (std::fmod(w, 2.0f) == 1.0f && anchor.x == 0.5f) w += 1.0f;
    if (std::fmod(h, 2.0f) == 1.0f && anchor.y == 0.5f) h += 1.0f;
    if (w != size.width || h != size.height) sg::Node::setContentSize(sg::Size(w, h));
}

// --- editing ---

void TextField::beginEditing(sg::Touch*)
{
    attachToKeyboard();
}

void TextField::endEditing()
{
    detachFromKeyboard();
}

bool TextField::attachToKeyboard()
{
    m_editing = true;
    if (m_cursorMode == 2) startBlinking();
    const bool attached = sg::TextFieldTTF::attachToKeyboard();
    // There is no on-screen keyboard: the field announces it for the screen.
    sg::KeyboardFrameInfo info;
    if (attached) sg::TextInputDispatcher::instance()->announceKeyboardWillShow(info);
    return attached;
}

bool TextField::detachFromKeyboard()
{
    const bool wasEditing = m_editing;
    m_editing = false;
    if (m_cursorMode == 2) stopBlinking();
    const bool detached = sg::TextFieldTTF::detachFromKeyboard();
    if (detached && wasEditing) {
        sg::KeyboardFrameInfo info;
        onKeyboardWillHide(info);
    }
    return detached;
}

void TextField::onKeyboardWillShow(sg::KeyboardFrameInfo&)
{
    // Every listed field hears the notice; the one being edited answers it.
    if (m_editing) onKeyboardShown();
}

void TextField::onKeyboardWillHide(sg::KeyboardFrameInfo&)
{
    onKeyboardHidden();
}

void TextField::onKeyboardShown()
{
    if (ViewController* controller = findViewController()) controller->onKeyboardShown(this);
}

void TextField::onKeyboardHidden()
{
    if (ViewController* controller = findViewController()) controller->onKeyboardHidden(this);
    ViewControllerManager& manager = ViewControllerManager::getInstance();
    if (manager.getActiveTextField() == this) manager.endTextEditing();
}

ViewController* TextField::findViewController() const
{
    for (const sg::Node* node = getParentNodeConst(); node; node = node->getParentNodeConst())
        if (const auto* view = dynamic_cast<const View*>(node); view && view->getViewController())
            return view->getViewController();
    return nullptr;
}

// --- cursor, looks ---

void TextField::startBlinking()
{
    if (!isKeyScheduled(kBlinkKey)) scheduleCallback([this](float dt) { onCursorBlink(dt); }, kBlinkInterval, kBlinkKey);
}

void TextField::stopBlinking()
{
    stopAllScheduled();
    m_cursorVisible = false;
    refreshDisplay();
}

void TextField::setCursorMode(int mode)
{
    m_cursorMode = mode;
    if (mode == 1 || (mode == 2 && m_editing)) startBlinking();
    else stopBlinking();
}

void TextField::onCursorBlink(float)
{
    m_cursorVisible = !m_cursorVisible;
    refreshDisplay();
}

void TextField::setEnabled(bool enabled)
{
    setTouchEnabled(enabled);
    if (m_background)
        m_background->setColor(enabled ? sg::Color3B(255, 255, 255) : sg::Color3B(128, 128, 128));
}

void TextField::setWidth(float width)
{
    sg::Node::setContentSize(sg::Size(width, getContentSize().height));
}

void TextField::setHeight(float height)
{
    sg::Node::setContentSize(sg::Size(getContentSize().width, height));
}

void TextField::cleanupNode()
{
    detachFromKeyboard();
    stopAllScheduled();
    sg::TextFieldTTF::cleanupNode();
    cancelAsyncResponders();
}

}  // namespace Vrn
