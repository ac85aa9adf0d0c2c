#pragma once
// A short-lived text rising from an entity and fading away (an amount just earned), with an
// optional icon beside it. Holds the label and the icon as children (plain pointers) and, once
// started, runs their rise; the first sequence to end removes the node from its parent.

#include <string>

#include "2d/Node.h"

namespace sg {
class FiniteTimeAction;
class LabelBMFont;
struct Color3B;
}  // namespace sg

namespace Vrn {

class Label;
class Sprite;

class FloatingTextIcon : public sg::Node {
public:
    static constexpr float kRiseDuration = 2.0f;
    static constexpr float kRiseHeight = 100.0f;

    // Autoreleased. A null colour is white; an empty font file gives the system font, scaled
    // against the play area's zoom so the text keeps its size on screen.
    static FloatingTextIcon* create(const std::string& text, const std::string& iconName, const sg::Color3B* color,
                                    bool textFirst, const std::string& fontFile);

    // Runs the rise of text and icon after the delay, growing (or shrinking) to the end scale.
    void start(bool flip, float delay, float endScale);

    // Content; subclasses may make and lay it out their own way.
    virtual void setText(const std::string& text, const sg::Color3B& color, const std::string& fontFile);
    virtual void setIcon(const std::string& name);
    virtual void layout(bool textFirst);
    virtual sg::FiniteTimeAction* makeRiseAction(bool forIcon, bool flip, float endScale);

    Label* getLabel() const { return m_label; }
    sg::LabelBMFont* getFontLabel() const { return m_fontLabel; }
    Sprite* getIcon() const { return m_icon; }

protected:
    FloatingTextIcon() = default;

    // The label that exists (system font first), or null.
    sg::Node* textNode() const;

    Label* m_label = nullptr;
    sg::LabelBMFont* m_fontLabel = nullptr;
    Sprite* m_icon = nullptr;
};

}  // namespace Vrn
