#include "deco/HighlightOverlay.h"

#include "2d/Layer.h"
#include "deco/DecoPlayArea.h"
#include "deco/PlaySprite.h"

namespace Vrn {
namespace {

// The order a sprite has among the play area's children when nothing raises it: its play
// sprite's own, 1 for other nodes.
int baseOrderOf(sg::Node* sprite)
{
    auto* play = dynamic_cast<PlaySprite*>(sprite);
    return play ? play->childOrder() : 1;
}

}  // namespace

HighlightOverlay::HighlightOverlay(DecoPlayArea* playArea)
    : m_layer(sg::LayerColor::make(sg::Color4B(0, 0, 0, 128), kSide, kSide)), m_playArea(playArea)
{
    m_layer->setPositionXY(-kSide / 2.0f, -kSide / 2.0f);
    m_playArea->attachChildWithOrder(m_layer, kOrder);
    m_layer->setVisible(false);
}

void HighlightOverlay::show(const std::vector<sg::Node*>& sprites)
{
    if (&sprites != &m_sprites) m_sprites = sprites;
    m_layer->setVisible(true);
    for (sg::Node* sprite : m_sprites) m_playArea->reorderChildNode(sprite, baseOrderOf(sprite) + kRaise);
}

void HighlightOverlay::hide()
{
    m_layer->setVisible(false);
    for (sg::Node* sprite : m_sprites) m_playArea->reorderChildNode(sprite, baseOrderOf(sprite));
}

void HighlightOverlay::setVisibleRect(const sg::Rect& rect)
{
    m_layer->setPositionXY(rect.origin.x - kSide / 2.0f, rect.origin.y - kSide / 2.0f);
}

}  // namespace Vrn
