#include "2d/LabelBMFont.h"

#include <new>

#include "2d/Sprite.h"
#include "base/Logging.h"

namespace sg {

LabelBMFont::LabelBMFont() {
    label = Label::make();
    if (label) {
        label->setAnchor(Vec2(0.0f, 0.0f));
        attachChild(label);
    }
    setAnchor(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

LabelBMFont::~LabelBMFont() = default;

LabelBMFont* LabelBMFont::make(const std::string& text, const std::string& file, float width, TextHAlignment alignment,
                               const Vec2& imageOffset) {
    auto* node = new (std::nothrow) LabelBMFont();
    if (!node) return nullptr;
    if (!node->initWithText(text, file, width, alignment, imageOffset)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool LabelBMFont::initWithText(const std::string& text, const std::string& file, float width, TextHAlignment alignment,
                               const Vec2& imageOffset) {
    if (!label || !label->useBitmapFontFile(file, imageOffset)) return false;
    fontFile = file;
    label->setWrapWidth(width);
    label->setTextAlignment(alignment, label->getVerticalAlignment());
    label->setText(text);
    followLabelSize();
    return true;
}

void LabelBMFont::followLabelSize() { Node::setContentSize(label->getContentSize()); }

void LabelBMFont::setText(const std::string& text) {
    label->setText(text);
    followLabelSize();
}

const std::string& LabelBMFont::getText() const { return label->getText(); }

void LabelBMFont::setHorizontalAlignment(TextHAlignment alignment) {
    label->setTextAlignment(alignment, label->getVerticalAlignment());
    followLabelSize();
}

void LabelBMFont::setWrapWidth(float width) {
    label->setWrapWidth(width);
    followLabelSize();
}

void LabelBMFont::setBreakAnywhere(bool on) {
    label->setBreakAnywhere(on);
    followLabelSize();
}

void LabelBMFont::setBlend(const BlendFunc& blend) { label->setBlend(blend); }

const BlendFunc& LabelBMFont::getBlend() const { return label->getBlend(); }

Sprite* LabelBMFont::getLetterSprite(int index) { return label->getLetterSprite(index); }

std::string LabelBMFont::getDescriptionText() const {
    return formatString("<LabelBMFont | Tag = %d, Label = '%s'>", getTag(), label->getText().c_str());
}

const Size& LabelBMFont::getContentSize() const {
    // The label lays its text out lazily; its size is known only when asked.
    const_cast<LabelBMFont*>(this)->followLabelSize();
    return Node::getContentSize();
}

Node* LabelBMFont::findChildByTag(int32_t tag) const { return label->getLetterSprite(tag); }

Rect LabelBMFont::getBoundsInParent() const { return Node::getBoundsInParent(); }

void LabelBMFont::setColor(const Color3B& color) { label->setColor(color); }

void LabelBMFont::setOpacityModifiesColor(bool modifies) {
    label->setOpacityModifiesColor(modifies);
    for (Node* child : getChildNodes()) child->setOpacityModifiesColor(modifies);
}

bool LabelBMFont::isOpacityModifiesColor() const { return label->isOpacityModifiesColor(); }

}  // namespace sg
