#pragma once
// The play area's placement and move cursor, seen from the play area: what decorate mode and the
// touches of the play area call on it. This is the cursor's least form (a cursor that edits
// nothing and takes no drags); the editing cursor with its preview, footprint and controls
// replaces these bodies.

#include <string>

#include "math/Vec2.h"

namespace sg {
class Node;
struct Ray;
}

namespace Vrn {

class DecoPlayArea;
class Placeable;

class DecorateCursor {
public:
    explicit DecorateCursor(DecoPlayArea* playArea) : m_playArea(playArea) {}
    virtual ~DecorateCursor() = default;

    // Editing.
    // Placing a new placeable (sprite: the linked placeable's, or null).
    virtual void beginDecorating(Placeable* placeable, int count, sg::Node* sprite);
    virtual void beginMoving(Placeable* placeable, sg::Node* sprite);
    // A tap in decorate mode: true when the tap may go on to the entity under it.
    virtual bool tryEndEditing();

    // Dragging the preview.
    virtual bool hitTest(const sg::Vec2& tile, float zoom);
    virtual void placeAt(const sg::Vec2& tile, const sg::Ray& ray);
    virtual void moveTo(const sg::Vec2& tile);

    // Presentation.
    virtual void setVisible(bool visible);
    virtual std::string getContextName() const;

    DecoPlayArea* getPlayArea() const { return m_playArea; }

protected:
    DecoPlayArea* m_playArea = nullptr;
};

}  // namespace Vrn
