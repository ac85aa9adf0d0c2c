#pragma once
// The marker that floats above an entity of a play space: a scene node built from a copy of
// the entity's tooltip details. The tooltip layer places, scales and fades it; subclasses build
// their content from the details and may re-place themselves. Opacity cascades to every child.

#include "2d/Node.h"
#include "deco/TooltipDetails.h"

namespace Vrn {

class View;

class Tooltip : public sg::Node {
public:
    // Details: the copy the tooltip was built from.
    virtual const TooltipDetails& getDetails() const { return m_details; }
    virtual TooltipDetails& getDetails() { return m_details; }
    virtual void setDetails(const TooltipDetails& details) { m_details = details; }

    // The layer's view of the tooltip.
    // True when the tooltip layer must never scale it above 1.
    virtual bool limitsZoomScale() const { return false; }
    // Re-places the tooltip above its entity; nothing in the base.
    virtual void updatePosition() {}
    // The view that takes touches inside the tooltip, or null.
    virtual View* getTouchView() const { return nullptr; }

protected:
    explicit Tooltip(const TooltipDetails& details);

    // Initialises a newly made tooltip and hands it to the autorelease pool.
    template <class T>
    static T* autoreleased(T* tooltip)
    {
        tooltip->init();
        tooltip->autorelease();
        return tooltip;
    }

    TooltipDetails m_details;
};

}  // namespace Vrn
