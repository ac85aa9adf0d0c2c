#pragma once
// The dimming of a deco play area for highlights and target mode: a translucent black layer
// (a child of the play area, kept by the node tree) over everything but the sprites it raises.
// Owned by the play area; the raised sprites are not owned.

#include <vector>

#include "math/Rect.h"

namespace sg {
class LayerColor;
class Node;
}  // namespace sg

namespace Vrn {

class DecoPlayArea;

class HighlightOverlay {
public:
    static constexpr int kOrder = 500;
    static constexpr int kRaise = 1000;
    static constexpr float kSide = 4096.0f;

    // Adds the hidden layer to the play area.
    explicit HighlightOverlay(DecoPlayArea* playArea);

    // Shows the layer and raises the sprites above it (their base order + 1000).
    void show(const std::vector<sg::Node*>& sprites);
    // Hides the layer and gives the raised sprites their base order back.
    void hide();
    // Keeps the layer over the visible rectangle.
    void setVisibleRect(const sg::Rect& rect);

    sg::LayerColor* getLayer() const { return m_layer; }
    const std::vector<sg::Node*>& getRaisedSprites() const { return m_sprites; }

private:
    sg::LayerColor* m_layer;
    DecoPlayArea* m_playArea;
    std::vector<sg::Node*> m_sprites;
};

}  // namespace Vrn
