#include "deco/FloatingTextIcon.h"

#include <algorithm>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "2d/ActionAppearance.h"
#include "2d/LabelBMFont.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "view/Label.h"
#include "view/Sprite.h"

namespace Vrn {
namespace {

const char* const kSystemFont = "Arial";
constexpr float kSystemFontSize = 12.0f;
constexpr float kEaseRate = 2.0f;

// The play area's zoom, 1 without a play area.
float playAreaScale()
{
    auto* game = GameInterface::hasInstance() ? dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance())
                                              : nullptr;
    return game && game->hasPlayArea() ? game->getPlayArea()->getUniformScale() : 1.0f;
}

float boundsWidth(const sg::Node* node)
{
    return node ? node->getBoundsInParent().size.width : 0.0f;
}

float boundsHeight(const sg::Node* node)
{
    return node ? node->getBoundsInParent().size.height : 0.0f;
}

}  // namespace

FloatingTextIcon* FloatingTextIcon::create(const std::string& text, const std::string& iconName,
                                           const sg::Color3B* color, bool textFirst, const std::string& fontFile)
{
    auto* node = new FloatingTextIcon();
    node->init();
    node->autorelease();
    if (!text.empty()) node->setText(text, color ? *color : sg::Color3B::WHITE, fontFile);
    if (!iconName.empty()) {
        node->setIcon(iconName);
        if (node->m_icon) node->m_icon->setOpacity(0);
    }
    node->layout(textFirst);
    const sg::Node* label = node->textNode();
    const float width = boundsWidth(label) + boundsWidth(node->m_icon);
    const float height = std::max(boundsHeight(label), boundsHeight(node->m_icon));
    node->setContentSize(sg::Size(float(int(width)), float(int(height))));
    node->setAnchor(sg::Vec2(1.0f, 0.0f));
    return node;
}

sg::Node* FloatingTextIcon::textNode() const
{
    if (m_label) return static_cast<sg::Node*>(m_label);
    return m_fontLabel;
}

void FloatingTextIcon::setText(const std::string& text, const sg::Color3B& color, const std::string& fontFile)
{
    if (sg::Node* old = textNode()) old->detachFromParentWithCleanup(true);
    m_label = nullptr;
    m_fontLabel = nullptr;
    sg::Node* made = nullptr;
    if (!fontFile.empty()) {
        m_fontLabel = sg::LabelBMFont::make(text, fontFile, 0.0f, sg::TextHAlignment::Left, sg::Vec2(0.0f, 0.0f));
        made = m_fontLabel;
    } else {
        // Drawn at once: the layout and the drift need the text's width.
        scene_ptr<Label> label = Label::create(text, kSystemFont, kSystemFontSize, 0, Label::Sync);
        m_label = label.get();
        made = m_label;
    }
    // A label that cannot be made leaves the node without text.
    if (!made) return;
    made->setAnchor(sg::Vec2(0.0f, 0.5f));
    made->setColor(color);
    made->setOpacity(0);
    // Last: a label redrawn for its colour takes scale 1 again.
    if (m_label) m_label->setUniformScale(1.0f / playAreaScale());
    attachChild(made);
}

void FloatingTextIcon::setIcon(const std::string& name)
{
    if (m_icon) m_icon->detachFromParentWithCleanup(true);
    m_icon = Sprite::create(name, SpriteNewSize, {}, 0, "placeholder.png");
    m_icon->setAnchor(sg::Vec2(0.0f, 0.5f));
    attachChild(m_icon);
}

void FloatingTextIcon::layout(bool textFirst)
{
    sg::Node* label = textNode();
    if (!m_icon || !label) return;
    if (textFirst) {
        label->setPositionXY(0.0f, 0.0f);
        m_icon->setPositionXY(boundsWidth(label), 0.0f);
    } else {
        m_icon->setPositionXY(0.0f, 0.0f);
        label->setPositionXY(boundsWidth(m_icon), 0.0f);
    }
}

void FloatingTextIcon::start(bool flip, float delay, float endScale)
{
    auto removeNode = [this] { detachFromParentWithCleanup(true); };
    if (sg::Node* label = textNode())
        label->runNodeAction(sg::Sequence::make(sg::DelayTime::make(delay), makeRiseAction(false, flip, endScale),
                                                sg::CallFunc::make(removeNode)));
    if (m_icon)
        m_icon->runNodeAction(sg::Sequence::make(sg::DelayTime::make(delay), makeRiseAction(true, flip, endScale),
                                                 sg::CallFunc::make(removeNode)));
}

sg::FiniteTimeAction* FloatingTextIcon::makeRiseAction(bool forIcon, bool flip, float endScale)
{
    const sg::Node* label = textNode();
    const int textWidth = int(boundsWidth(label));
    const int iconWidth = int(boundsWidth(m_icon));
    float dx = float(-((textWidth + iconWidth) / 2));
    if (forIcon) dx += (endScale - 1.0f) * boundsWidth(label);
    if (flip) dx = -dx;

    auto show = sg::CallFunc::make([this] {
        if (m_label) m_label->setOpacity(255);
        if (m_fontLabel) m_fontLabel->setOpacity(255);
        if (m_icon) m_icon->setOpacity(255);
    });
    auto* rise = sg::Spawn::make(sg::FadeOut::make(kRiseDuration),
                                 sg::EaseOut::make(sg::MoveBy::make(kRiseDuration, sg::Vec2(dx, kRiseHeight)), kEaseRate),
                                 sg::EaseOut::make(sg::ScaleTo::make(kRiseDuration, endScale), kEaseRate));
    return sg::Sequence::make(show, rise);
}

}  // namespace Vrn
