#pragma once
// A node holding one bitmap-font label as its child; text, alignment, width and blending are
// passed on to the label and this node's content size follows the label's.

#include <string>

#include "2d/Label.h"
#include "2d/Node.h"
#include "2d/SpriteTypes.h"

namespace sg {

class Sprite;

class LabelBMFont : public Node, public LabelProtocol, public BlendProtocol {
public:
    // Null when the bitmap-font file cannot be used.
    static LabelBMFont* make(const std::string& text, const std::string& fontFile, float width,
                             TextHAlignment alignment, const Vec2& imageOffset);

    ~LabelBMFont() override;

    bool initWithText(const std::string& text, const std::string& fontFile, float width, TextHAlignment alignment,
                      const Vec2& imageOffset);

    void setText(const std::string& text) override;
    const std::string& getText() const override;
    virtual void setHorizontalAlignment(TextHAlignment alignment);
    virtual void setWrapWidth(float width);
    virtual void setBreakAnywhere(bool on);
    void setBlend(const BlendFunc& blend) override;
    const BlendFunc& getBlend() const override;
    // The sprite of the letter at the index, null when there is none.
    virtual Sprite* getLetterSprite(int index);

    std::string getDescriptionText() const override;
    const Size& getContentSize() const override;
    // Tags of this node are letter indices of its label.
    Node* findChildByTag(int32_t tag) const override;
    Rect getBoundsInParent() const override;
    void setColor(const Color3B& color) override;
    void setOpacityModifiesColor(bool modifies) override;
    bool isOpacityModifiesColor() const override;

    Label* getLabel() const { return label; }
    const std::string& getFontFile() const { return fontFile; }

protected:
    LabelBMFont();

private:
    void followLabelSize();

    std::string fontFile;
    Label* label = nullptr;
};

}  // namespace sg
