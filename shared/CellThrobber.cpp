#include "CellThrobber.h"

#include <functional>

#include "2d/ActionAppearance.h"
#include "2d/ActionInterval.h"

namespace Vrn {

CellThrobber* CellThrobber::create(sg::Node* node, int)
{
    if (!node) return nullptr;
    auto* throbber = new CellThrobber();
    if (!throbber->initWithImage(kImage, {}, 0, "invisible.png")) {
        delete throbber;
        return nullptr;
    }
    throbber->autorelease();
    const sg::Size size = node->getContentSize();
    throbber->setSizingStyle(SpriteFill);
    throbber->setLayoutSize(size.width, size.height);
    throbber->setAnchor(sg::Vec2(0.5f, 0.5f));
    throbber->setPositionXY(size.width * 0.5f, size.height * 0.5f);
    throbber->runNodeAction(sg::RepeatForever::make(
        sg::Sequence::make(sg::FadeTo::make(kPulseSeconds, 64), sg::FadeTo::make(kPulseSeconds, 255))));
    node->attachChildWithOrder(throbber, kOrder);
    return throbber;
}

bool CellThrobber::removeFrom(sg::Node* node, const std::string& name)
{
    if (!node) return false;
    std::function<sg::Node*(sg::Node*)> find = [&](sg::Node* parent) -> sg::Node* {
        for (sg::Node* child : parent->getChildNodesConst()) {
            if (child->getName() == name) return child;
            if (sg::Node* found = find(child)) return found;
        }
        return nullptr;
    };
    sg::Node* found = find(node);
    if (!found) return false;
    found->detachFromParentWithCleanup(true);
    return true;
}

}  // namespace Vrn
