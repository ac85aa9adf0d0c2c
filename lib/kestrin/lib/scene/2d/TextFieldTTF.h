#pragma once
// Keyboard text input: the process-wide dispatcher that hands typed text to the one attached
// delegate, and the text field, a label that keeps typed text and shows a placeholder.

#include <cstdint>
#include <list>
#include <string>

#include "2d/Label.h"
#include "math/Rect.h"

namespace sg {

struct KeyboardFrameInfo {
    Rect beginRect;
    Rect endRect;
    float duration = 0.0f;
};

class IMEDelegate {
public:
    virtual ~IMEDelegate();

    virtual bool attachToKeyboard();
    virtual bool detachFromKeyboard();
    virtual bool mayAttach() { return false; }
    virtual void onAttached() {}
    virtual bool mayDetach() { return false; }
    virtual void onDetached() {}
    virtual void insertText(const char* bytes, size_t length) {}
    virtual void deleteBackward() {}
    virtual const std::string& getEditedText() const;
    virtual void onKeyboardWillShow(KeyboardFrameInfo&) {}
    virtual void onKeyboardDidShow(KeyboardFrameInfo&) {}
    virtual void onKeyboardWillHide(KeyboardFrameInfo&) {}
    virtual void onKeyboardDidHide(KeyboardFrameInfo&) {}

protected:
    IMEDelegate();
};

class TextInputDispatcher {
public:
    static TextInputDispatcher* instance();

    void enlist(IMEDelegate* delegate);
    void delist(IMEDelegate* delegate);
    bool attach(IMEDelegate* delegate);
    bool detach(IMEDelegate* delegate);
    void deliverText(const char* bytes, size_t length);
    void deliverDeleteBackward();
    void announceKeyboardWillShow(KeyboardFrameInfo& info);
    void announceKeyboardDidShow(KeyboardFrameInfo& info);
    void announceKeyboardWillHide(KeyboardFrameInfo& info);
    void announceKeyboardDidHide(KeyboardFrameInfo& info);

    IMEDelegate* getActiveDelegate() const { return activeDelegate; }
    bool isListed(IMEDelegate* delegate) const;

private:
    TextInputDispatcher() = default;
    std::list<IMEDelegate*> delegates;  // newest first
    IMEDelegate* activeDelegate = nullptr;
};

class TextFieldTTF : public Label, public IMEDelegate {
public:
    static TextFieldTTF* make();

    bool setupWithPlaceholder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                              const std::string& fontName, float fontSize);

    void setText(const std::string& text) override;
    const std::string& getText() const override { return inputText; }
    void setFillColor(const Color4B& color) override;

    bool attachToKeyboard() override;
    bool detachFromKeyboard() override;
    virtual const Color4B& getPlaceholderColor() const { return placeholderColor; }
    virtual void setPlaceholderColor(const Color3B& color);
    virtual void setPlaceholderColor(const Color4B& color);
    virtual void setPlaceholder(const std::string& text);
    virtual const std::string& getPlaceholder() const { return placeholder; }
    virtual void setSecureEntry(bool on);
    virtual bool isSecureEntry() const { return secureEntry; }
    virtual void setKeyboardFormat(int32_t format) { keyboardFormat = format; }
    virtual int32_t getKeyboardFormat() const { return keyboardFormat; }
    virtual void setPlatformSecureEntry(bool on) { platformSecureEntry = on; }
    virtual bool isPlatformSecureEntry() const { return platformSecureEntry; }
    bool mayAttach() override { return true; }
    bool mayDetach() override { return true; }
    void insertText(const char* bytes, size_t length) override;
    void deleteBackward() override;
    const std::string& getEditedText() const override { return inputText; }

    int32_t getCharCount() const { return charCount; }
    const Color4B& getTextColor() const { return textColor; }

protected:
    TextFieldTTF();

private:
    void showPlaceholder();

    int32_t charCount = 0;
    std::string inputText;
    std::string placeholder;
    Color4B placeholderColor{127, 127, 127, 255};
    Color4B textColor{255, 255, 255, 255};
    bool secureEntry = false;
    int32_t keyboardFormat = 0;
    bool platformSecureEntry = false;
};

}  // namespace sg
