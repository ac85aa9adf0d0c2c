#pragma once
// The engine's single-line text input (layout type "text-input"): the scene engine's text field
// with a maximum length (refused input posts MaxInputNote), a maximum width that shows only the
// end of a long text, an optional blinking cursor, an optional background image (a child) and
// an enabled state. Tells the nearest view controller up the views when the keyboard shows and
// hides, so the screen can move out of its way.

#include <string>

#include <boost/format/format_fwd.hpp>

#include "2d/TextFieldTTF.h"
#include "view/AugmentedNode.h"

namespace Vrn {

class JsonMap;
class Sprite;
class ViewController;

class TextField : public sg::TextFieldTTF, public AugmentedNode {
public:
    // Autoreleased; null when the text field cannot be set up.
    static TextField* createFromJson(const JsonMap& entry);
    bool initField(const std::string& placeholder, const std::string& font, float fontSize, const sg::Size& dimensions,
                   sg::TextHAlignment alignment);

    // Text.
    void setText(const std::string& text) override;
    const std::string& getText() const override { return m_text; }
    const std::string& getString() const { return m_text; }
    virtual void setString(const std::string& text);
    virtual void setStringFromFormat(const boost::format& format);
    virtual void insertString(const std::string& text);
    virtual void insertStringFromFormat(const boost::format& format);
    void insertText(const char* bytes, size_t length) override;
    void deleteBackward() override;
    const std::string& getDisplayText() const { return m_displayText; }
    int getMaxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    float getMaxWidth() const { return m_maxWidth; }
    void setMaxWidth(float maxWidth);

    // Editing and the keyboard.
    virtual void beginEditing(sg::Touch* touch);
    void endEditing();
    bool isEditing() const { return m_editing; }
    bool attachToKeyboard() override;
    bool detachFromKeyboard() override;
    void onKeyboardWillShow(sg::KeyboardFrameInfo& info) override;
    void onKeyboardWillHide(sg::KeyboardFrameInfo& info) override;
    virtual void onKeyboardShown();
    virtual void onKeyboardHidden();
    ViewController* findViewController() const;

    // Cursor, looks and enabled state.
    virtual void setCursorMode(int mode);
    int getCursorMode() const { return m_cursorMode; }
    bool isCursorVisible() const { return m_cursorVisible; }
    void setEnabled(bool enabled);
    Sprite* getBackground() const { return m_background; }

    // Layout.
    virtual void setWidth(float width);
    virtual void setHeight(float height);
    void setLayoutWidth(float width) override { setWidth(width); }
    void setLayoutHeight(float height) override { setHeight(height); }
    float getWidth() override { return 0.0f; }
    float getHeight() override { return 0.0f; }

    void cleanupNode() override;

protected:
    TextField() : AugmentedNode(this) {}

    // Keeps only the end of the text that fits the maximum width in the display text.
    virtual void fitToMaxWidth();
    virtual void resetDisplayText();
    void refreshDisplay();
    void evenOutSize();
    void onCursorBlink(float);
    // Shows the full text through the base, without cursor or shortening.
    void showFullText();

private:
    void startBlinking();
    void stopBlinking();

    bool m_editing = false;
    int m_maxLength = 0;
    Sprite* m_background = nullptr;
    bool m_hasMaxWidth = false;
    float m_maxWidth = 0.0f;
    std::string m_displayText;
    std::string m_text;
    bool m_cursorVisible = false;
    int m_cursorMode = 1;
};

}  // namespace Vrn
