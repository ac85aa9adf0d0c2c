#include "MemoryWarningDisplay.h"

#include <new>

#include "2d/Layer.h"
#include "view/ScreenScale.h"

namespace Vrn {

MemoryWarningDisplay::MemoryWarningDisplay()
{
    sg::Node::init();
    const sg::Size size = ScreenScale::getVirtualSize();
    m_layer = sg::LayerColor::make(sg::Color4B(255, 0, 0, 0), size.width, size.height);
    if (m_layer) attachChild(m_layer);
}

MemoryWarningDisplay::~MemoryWarningDisplay() = default;

MemoryWarningDisplay* MemoryWarningDisplay::getInstance()
{
    // Retained for the process; the pointer keeps it reachable.
    static MemoryWarningDisplay* const display = [] {
        auto* made = new (std::nothrow) MemoryWarningDisplay();
        return made;
    }();
    return display;
}

sg::Node* MemoryWarningDisplay::takeForScene()
{
    MemoryWarningDisplay* display = getInstance();
    if (display && display->getParentNode()) display->detachFromParent();
    return display;
}

}  // namespace Vrn
