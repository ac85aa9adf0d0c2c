#include "HintTooltipAttach.h"

#include <functional>

#include "CellThrobber.h"
#include "HintTooltipView.h"
#include "HintType.h"
#include "ZOTracking.h"
#include "base/Director.h"
#include "view/AugmentedNode.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewController.h"

namespace Vrn {

namespace {

constexpr const char* kTooltipName = "hintTooltip";
constexpr const char* kMarkerName = "hintThrobber";

HintTooltipView* findTooltip(sg::Node* root)
{
    for (sg::Node* child : root->getChildNodesConst()) {
        auto* tooltip = dynamic_cast<HintTooltipView*>(child);
        if (tooltip && tooltip->getName() == kTooltipName) return tooltip;
        if (HintTooltipView* found = findTooltip(child)) return found;
    }
    return nullptr;
}

// Steps 1 and 2 of every request: false when the request only closed its own tooltip.
bool replaceOpenTooltip(View* hostNode, const std::string& key)
{
    const std::optional<std::string> open = removeHintTooltip(hostNode);
    return !(open && *open == key);
}

void attach(HintTooltipView* tooltip, View* hostNode, Sprite* anchor, const std::string& key, bool addMarker)
{
    tooltip->setName(kTooltipName);
    tooltip->setAugmentedName(kTooltipName);
    tooltip->setKey(key);
    hostNode->attachChild(tooltip);
    positionHintTooltip(tooltip, hostNode, anchor);
    if (addMarker && anchor)
        if (CellThrobber* marker = CellThrobber::create(anchor)) marker->setName(kMarkerName);
}

}  // namespace

void addHintTooltipToNode(ViewController* host, View* hostNode, Sprite* anchor, const HintType& type,
                          const std::string& id, const std::string& key, bool addMarker)
{
    if (!hostNode || !replaceOpenTooltip(hostNode, key)) return;
    attach(HintTooltipView::createForType(host, type, id, anchor), hostNode, anchor, key, addMarker);
}

void addHintTooltipWithQuantity(ViewController* host, View* hostNode, const int32_t& kind, Sprite* anchor,
                                int64_t needed, const std::string& key, const std::string& id, const Price* price)
{
    if (!hostNode || !replaceOpenTooltip(hostNode, key)) return;
    ZOTrackingInfo tracking;
    tracking.m_name = id;
    attach(HintTooltipView::createWithQuantity(host, id, price, kind, needed, tracking, anchor, false), hostNode,
           anchor, key, true);
}

void addHintTooltipWithQuantity(ViewController* host, const int32_t& kind, Sprite* anchor, int64_t needed,
                                const std::string& key, const std::string& id, const Price* price)
{
    addHintTooltipWithQuantity(host, host ? host->getView() : nullptr, kind, anchor, needed, key, id, price);
}

std::optional<std::string> removeHintTooltip(View* hostNode)
{
    if (!hostNode) return std::nullopt;
    HintTooltipView* tooltip = findTooltip(hostNode);
    if (!tooltip) return std::nullopt;
    const std::string key = tooltip->key();
    tooltip->detachFromParentWithCleanup(true);
    CellThrobber::removeFrom(hostNode, kMarkerName);
    return key;
}

void positionHintTooltip(HintTooltipView* tooltip, View* hostNode, Sprite* anchor)
{
    if (!tooltip || !hostNode || !anchor) return;
    const float x = anchor->nodePointToWorldSpace(sg::Vec2(0.0f, 0.0f)).x;
    const float w = hostNode->getContentSize().width;
    const bool left = x < w * 0.5f;
    if (left) {
        tooltip->useLeftFrame();
        View::positionRelativeTo(anchor, tooltip, sg::Vec2(1.0f, 0.5f), sg::Vec2(0.0f, 0.8f), false);
    } else {
        tooltip->useRightFrame();
        View::positionRelativeTo(anchor, tooltip, sg::Vec2(0.0f, 0.5f), sg::Vec2(1.0f, 0.8f), false);
    }

    // Inside the window vertically: the tooltip moves, its caret moves back to the anchor.
    auto* background = AugmentedNode::findChild<Sprite>(tooltip, "modal_glass_bkg");
    if (!background) return;
    // The laid-out size (the image may still be loading).
    sg::Size size = background->getWantedSize();
    if (size.width == 0.0f && size.height == 0.0f) size = background->getContentSize();
    const float bottom = background->nodePointToWorldSpace(sg::Vec2(0.0f, 0.0f)).y;
    const float top = background->nodePointToWorldSpace(sg::Vec2(size.width, size.height)).y;
    const float windowHeight = sg::Director::getInstance()->getWindowSize().height;
    float d = 0.0f;
    if (bottom < 0.0f) d = bottom;
    else if (top > windowHeight) d = top - windowHeight;
    if (d == 0.0f) return;
    auto* caret = AugmentedNode::findChild<AugmentedNode>(tooltip, left ? "caret_left" : "caret_right");
    if (!caret) return;
    tooltip->setPositionY(tooltip->getPositionY() - d);
    caret->asNode()->setPositionY(caret->asNode()->getPositionY() + d);
}

}  // namespace Vrn
