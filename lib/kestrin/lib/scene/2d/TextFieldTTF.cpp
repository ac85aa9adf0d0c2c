#include "2d/TextFieldTTF.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "base/Director.h"
#include "platform/linux/GLView.h"

namespace sg {

// ---- delegates and the dispatcher ----

IMEDelegate::IMEDelegate() { TextInputDispatcher::instance()->enlist(this); }

IMEDelegate::~IMEDelegate() { TextInputDispatcher::instance()->delist(this); }

bool IMEDelegate::attachToKeyboard() { return TextInputDispatcher::instance()->attach(this); }

bool IMEDelegate::detachFromKeyboard() { return TextInputDispatcher::instance()->detach(this); }

const std::string& IMEDelegate::getEditedText() const {
    static const std::string empty;
    return empty;
}

TextInputDispatcher* TextInputDispatcher::instance() {
    static TextInputDispatcher* dispatcher = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { dispatcher = new TextInputDispatcher(); });
    return dispatcher;
}

bool TextInputDispatcher::isListed(IMEDelegate* delegate) const {
    return std::find(delegates.begin(), delegates.end(), delegate) != delegates.end();
}

void TextInputDispatcher::enlist(IMEDelegate* delegate) {
    if (!delegate || isListed(delegate)) return;
    delegates.push_front(delegate);
}

void TextInputDispatcher::delist(IMEDelegate* delegate) {
    if (!delegate || !isListed(delegate)) return;
    if (delegate == activeDelegate) activeDelegate = nullptr;
    delegates.remove(delegate);
}

bool TextInputDispatcher::attach(IMEDelegate* delegate) {
    if (!delegate || !isListed(delegate)) return false;
    if (activeDelegate) {
        if (!activeDelegate->mayDetach() || !delegate->mayAttach()) return false;
        IMEDelegate* old = activeDelegate;
        activeDelegate = nullptr;
        old->onDetached();
        activeDelegate = delegate;
        delegate->onAttached();
        return true;
    }
    if (!delegate->mayAttach()) return false;
    activeDelegate = delegate;
    delegate->onAttached();
    return true;
}

bool TextInputDispatcher::detach(IMEDelegate* delegate) {
    if (!delegate || delegate != activeDelegate || !delegate->mayDetach()) return false;
    activeDelegate = nullptr;
    delegate->onDetached();
    return true;
}

void TextInputDispatcher::deliverText(const char* bytes, size_t length) {
    if (!bytes || length == 0 || !activeDelegate) return;
    activeDelegate->insertText(bytes, length);
}

void TextInputDispatcher::deliverDeleteBackward() {
    if (activeDelegate) activeDelegate->deleteBackward();
}

// A delegate may leave the list while being told; walk a copy.
void TextInputDispatcher::announceKeyboardWillShow(KeyboardFrameInfo& info) {
    for (IMEDelegate* d : std::list<IMEDelegate*>(delegates)) d->onKeyboardWillShow(info);
}
void TextInputDispatcher::announceKeyboardDidShow(KeyboardFrameInfo& info) {
    for (IMEDelegate* d : std::list<IMEDelegate*>(delegates)) d->onKeyboardDidShow(info);
}
void TextInputDispatcher::announceKeyboardWillHide(KeyboardFrameInfo& info) {
    for (IMEDelegate* d : std::list<IMEDelegate*>(delegates)) d->onKeyboardWillHide(info);
}
void TextInputDispatcher::announceKeyboardDidHide(KeyboardFrameInfo& info) {
    for (IMEDelegate* d : std::list<IMEDelegate*>(delegates)) d->onKeyboardDidHide(info);
}

// ---- the text field ----

TextFieldTTF* TextFieldTTF::make() {
    auto* field = new (std::nothrow) TextFieldTTF();
    if (!field) return nullptr;
    if (!field->init()) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

TextFieldTTF::TextFieldTTF() : Label(nullptr, TextHAlignment::Left, TextVAlignment::Top, false, false) {}

bool TextFieldTTF::setupWithPlaceholder(const std::string& text, const Size& dimensions, TextHAlignment alignment,
                                        const std::string& fontName, float fontSize) {
    placeholder = text;
    setBoxSize(dimensions.width, dimensions.height);
    setPlatformFontName(fontName);
    setPlatformFontSize(fontSize);
    setTextAlignment(alignment, TextVAlignment::Center);
    showPlaceholder();
    return true;
}

void TextFieldTTF::showPlaceholder() {
    labelSetFillColor(placeholderColor);
    labelSetText(placeholder);
}

void TextFieldTTF::setText(const std::string& text) {
    std::string display;
    if (!text.empty()) {
        inputText = text;
        if (secureEntry) {
            for (size_t i = 0; i < inputText.size(); ++i) display += "\u2022";
        } else {
            display = inputText;
        }
    } else {
        inputText.clear();
    }
    if (!inputText.empty()) {
        labelSetFillColor(textColor);
        labelSetText(display);
    } else {
        showPlaceholder();
    }
    charCount = static_cast<int32_t>(
        std::count_if(inputText.begin(), inputText.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void TextFieldTTF::setFillColor(const Color4B& color) {
    textColor = color;
    if (!inputText.empty()) labelSetFillColor(color);
}

void TextFieldTTF::setPlaceholderColor(const Color3B& color) { setPlaceholderColor(Color4B(color.r, color.g, color.b, 255)); }

void TextFieldTTF::setPlaceholderColor(const Color4B& color) {
    placeholderColor = color;
    if (inputText.empty()) labelSetFillColor(color);
}

void TextFieldTTF::setPlaceholder(const std::string& text) {
    placeholder = text;
    if (inputText.empty()) showPlaceholder();
}

void TextFieldTTF::setSecureEntry(bool on) {
    if (on == secureEntry) return;
    secureEntry = on;
    setText(inputText);
}

bool TextFieldTTF::attachToKeyboard() {
    const bool attached = IMEDelegate::attachToKeyboard();
    if (attached) {
        if (GLView* view = Director::getInstance()->getGLView()) {
            view->setSecureTextInput(platformSecureEntry);
            view->setKeyboardFormatCode(keyboardFormat);
            view->setKeyboardVisible(true);
        }
    }
    return attached;
}

bool TextFieldTTF::detachFromKeyboard() {
    const bool detached = IMEDelegate::detachFromKeyboard();
    if (detached) {
        if (GLView* view = Director::getInstance()->getGLView()) {
            view->setSecureTextInput(false);
            view->setKeyboardVisible(false);
        }
    }
    return detached;
}

void TextFieldTTF::insertText(const char* bytes, size_t length) {
    std::string typed(bytes, length);
    const size_t newline = typed.find('\n');
    if (newline != std::string::npos) typed.erase(newline);
    if (!typed.empty()) setText(inputText + typed);
    if (newline != std::string::npos) detachFromKeyboard();
}

void TextFieldTTF::deleteBackward() {
    if (inputText.empty()) return;
    size_t remove = 1;
    while (remove < inputText.size() &&
           (static_cast<unsigned char>(inputText[inputText.size() - remove]) & 0xC0) == 0x80) {
        ++remove;
    }
    if (remove >= inputText.size()) {
        inputText.clear();
        charCount = 0;
        showPlaceholder();
        return;
    }
    setText(inputText.substr(0, inputText.size() - remove));
}

}  // namespace sg
