#include "ui/UILayoutParameter.h"

#include <new>

#include "ui/UIWidget.h"

namespace sg::ui {

namespace {
template <typename T>
T* makeAutoreleased() {
    T* object = new (std::nothrow) T();
    if (object) object->autorelease();
    return object;
}

// The widget's active parameter when it is of the kind.
template <typename T>
T* activeParameterOf(Node* node) {
    auto* protocol = dynamic_cast<LayoutParameterProtocol*>(node);
    return protocol ? dynamic_cast<T*>(protocol->getActiveLayoutParameter()) : nullptr;
}
}  // namespace

// ---- parameters

void LayoutParameter::copyParameterFrom(LayoutParameter* model) { margin = model->margin; }

LayoutParameter* LayoutParameter::cloneParameter() {
    LayoutParameter* copy = makeCloneInstance();
    if (copy) copy->copyParameterFrom(this);
    return copy;
}

LinearLayoutParameter* LinearLayoutParameter::make() {
    auto* parameter = new (std::nothrow) LinearLayoutParameter();
    if (parameter) parameter->autorelease();
    return parameter;
}

LayoutParameter* LinearLayoutParameter::makeCloneInstance() { return make(); }

void LinearLayoutParameter::copyParameterFrom(LayoutParameter* model) {
    LayoutParameter::copyParameterFrom(model);
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model)) gravity = linear->gravity;
}

RelativeLayoutParameter* RelativeLayoutParameter::make() {
    auto* parameter = new (std::nothrow) RelativeLayoutParameter();
    if (parameter) parameter->autorelease();
    return parameter;
}

LayoutParameter* RelativeLayoutParameter::makeCloneInstance() { return make(); }

void RelativeLayoutParameter::copyParameterFrom(LayoutParameter* model) {
    LayoutParameter::copyParameterFrom(model);
    if (auto* relative = dynamic_cast<RelativeLayoutParameter*>(model)) {
        placement = relative->placement;
        ownName = relative->ownName;
        anchorName = relative->anchorName;
    }
}

// ---- linear managers

LinearHorizontalLayoutManager* LinearHorizontalLayoutManager::make() {
    return makeAutoreleased<LinearHorizontalLayoutManager>();
}

void LinearHorizontalLayoutManager::arrangeChildren(LayoutProtocol* container) {
    const Size area = container->getLayoutAreaSize();
    std::vector<Node*> children = container->getLayoutChildren();
    for (Node* child : children) child->retain();
    float left = 0.0f;
    for (Node* child : children) {
        auto* widget = dynamic_cast<Widget*>(child);
        auto* parameter = widget ? activeParameterOf<LinearLayoutParameter>(widget) : nullptr;
        if (!parameter) continue;
        const Vec2 anchor = widget->getAnchor();
        const Size size = widget->getContentSize();
        const Margin& m = parameter->getMargin();
        float x = left + anchor.x * size.width;
        float y;
        switch (parameter->getGravity()) {
            case LinearLayoutParameter::Bottom:
                y = anchor.y * size.height;
                break;
            case LinearLayoutParameter::CentreVertical:
                y = area.height / 2.0f - size.height * (0.5f - anchor.y);
                break;
            default:
                y = area.height - (1.0f - anchor.y) * size.height;
                break;
        }
        x += m.left;
        y -= m.top;
        widget->setPositionFromVec2(Vec2(x, y));
        left = widget->getRightEdge() + m.right;
    }
    for (Node* child : children) child->release();
}

LinearVerticalLayoutManager* LinearVerticalLayoutManager::make() {
    return makeAutoreleased<LinearVerticalLayoutManager>();
}

void LinearVerticalLayoutManager::arrangeChildren(LayoutProtocol* container) {
    const Size area = container->getLayoutAreaSize();
    std::vector<Node*> children = container->getLayoutChildren();
    for (Node* child : children) child->retain();
    float top = area.height;
    for (Node* child : children) {
        auto* parameter = activeParameterOf<LinearLayoutParameter>(child);
        if (!parameter) continue;
        const Vec2 anchor = child->getAnchor();
        const Size size = child->getContentSize();
        const Margin& m = parameter->getMargin();
        float x;
        switch (parameter->getGravity()) {
            case LinearLayoutParameter::Right:
                x = area.width - (1.0f - anchor.x) * size.width;
                break;
            case LinearLayoutParameter::CentreHorizontal:
                x = area.width / 2.0f - size.width * (0.5f - anchor.x);
                break;
            default:
                x = anchor.x * size.width;
                break;
        }
        const float y = top - (1.0f - anchor.y) * size.height - m.top;
        x += m.left;
        child->setPositionXY(x, y);
        top = child->getPositionRef().y - anchor.y * size.height - m.bottom;
    }
    for (Node* child : children) child->release();
}

// ---- relative manager

RelativeLayoutManager* RelativeLayoutManager::make() {
    auto* manager = new (std::nothrow) RelativeLayoutManager();
    if (manager) manager->autorelease();
    return manager;
}

RelativeLayoutManager::~RelativeLayoutManager() { releaseWidgets(); }

void RelativeLayoutManager::releaseWidgets() {
    std::vector<Widget*> held;
    held.swap(widgets);
    for (Widget* widget : held) widget->release();
}

void RelativeLayoutManager::collectWidgets(LayoutProtocol* container) {
    for (Node* child : container->getLayoutChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget) continue;
        widget->retain();
        widgets.push_back(widget);
        if (auto* parameter = activeParameterOf<RelativeLayoutParameter>(widget)) parameter->setPlaced(false);
        ++unplacedCount;
    }
}

Widget* RelativeLayoutManager::findAnchorWidget(RelativeLayoutParameter* parameter) {
    const std::string& name = parameter->getAnchorName();
    if (name.empty()) return nullptr;
    for (Widget* widget : widgets) {
        auto* other = activeParameterOf<RelativeLayoutParameter>(widget);
        if (other && other->getOwnName() == name) {
            anchorParameter = other;
            return widget;
        }
    }
    return nullptr;
}

bool RelativeLayoutManager::computeFinalPosition(const Size& area) {
    finalPosition = Vec2::ZERO;
    auto* parameter = activeParameterOf<RelativeLayoutParameter>(currentWidget);
    const int32_t placement = parameter->getPlacement();
    const Vec2 a = currentWidget->getAnchor();
    const float w = currentWidget->getContentSize().width;
    const float h = currentWidget->getContentSize().height;
    const float W = area.width;
    const float H = area.height;
    Widget* sibling = findAnchorWidget(parameter);
    float x = 0.0f;
    float y = 0.0f;
    if (placement > RelativeLayoutParameter::ParentRightBottom && placement <= RelativeLayoutParameter::BelowRightAligned) {
        if (!sibling) {
            finalPosition = Vec2::ZERO;
            return true;
        }
        if (!anchorParameter->isPlaced()) return false;
    }
    float SL = 0, SR = 0, SB = 0, ST = 0, Sw = 0, Sh = 0;
    if (sibling) {
        SL = sibling->getLeftEdge();
        SR = sibling->getRightEdge();
        SB = sibling->getBottomEdge();
        ST = sibling->getTopEdge();
        Sw = sibling->getContentSize().width;
        Sh = sibling->getContentSize().height;
    }
    const float xLeft = a.x * w;
    const float xCentre = W / 2.0f - (0.5f - a.x) * w;
    const float xRight = W - (1.0f - a.x) * w;
    const float yTop = H - (1.0f - a.y) * h;
    const float yCentre = H / 2.0f - (0.5f - a.y) * h;
    const float yBottom = a.y * h;
    switch (placement) {
        case RelativeLayoutParameter::Unplaced:
        case RelativeLayoutParameter::ParentTopLeft: x = xLeft; y = yTop; break;
        case RelativeLayoutParameter::ParentTopCentre: x = xCentre; y = yTop; break;
        case RelativeLayoutParameter::ParentTopRight: x = xRight; y = yTop; break;
        case RelativeLayoutParameter::ParentLeftCentre: x = xLeft; y = yCentre; break;
        case RelativeLayoutParameter::ParentCentre: x = xCentre; y = yCentre; break;
        case RelativeLayoutParameter::ParentRightCentre: x = xRight; y = yCentre; break;
        case RelativeLayoutParameter::ParentLeftBottom: x = xLeft; y = yBottom; break;
        case RelativeLayoutParameter::ParentBottomCentre: x = xCentre; y = yBottom; break;
        case RelativeLayoutParameter::ParentRightBottom: x = xRight; y = yBottom; break;
        case RelativeLayoutParameter::AboveLeftAligned: x = SL + a.x * w; y = ST + a.y * h; break;
        case RelativeLayoutParameter::AboveCentred: x = SL + Sw / 2.0f + a.x * w - w / 2.0f; y = ST + a.y * h; break;
        case RelativeLayoutParameter::AboveRightAligned: x = SR - (1.0f - a.x) * w; y = ST + a.y * h; break;
        case RelativeLayoutParameter::LeftOfTopAligned: x = SL - (1.0f - a.x) * w; y = ST - (1.0f - a.y) * h; break;
        case RelativeLayoutParameter::LeftOfCentred:
            x = SL - (1.0f - a.x) * w;
            y = SB + Sh / 2.0f + a.y * h - h / 2.0f;
            break;
        case RelativeLayoutParameter::LeftOfBottomAligned: x = SL - (1.0f - a.x) * w; y = SB + a.y * h; break;
        case RelativeLayoutParameter::RightOfTopAligned: x = SR + a.x * w; y = ST - (1.0f - a.y) * h; break;
        case RelativeLayoutParameter::RightOfCentred: x = SR + a.x * w; y = SB + Sh / 2.0f + a.y * h - h / 2.0f; break;
        case RelativeLayoutParameter::RightOfBottomAligned: x = SR + a.x * w; y = SB + a.y * h; break;
        case RelativeLayoutParameter::BelowLeftAligned: x = SL + a.x * w; y = SB - (1.0f - a.y) * h; break;
        case RelativeLayoutParameter::BelowCentred: x = SL + Sw / 2.0f + a.x * w - w / 2.0f; y = SB - (1.0f - a.y) * h; break;
        case RelativeLayoutParameter::BelowRightAligned: x = SR - (1.0f - a.x) * w; y = SB - (1.0f - a.y) * h; break;
        default: break;
    }
    finalPosition = Vec2(x, y);
    return true;
}

namespace {
// The margin of a placement: which sides move the position.
void applyMargin(int32_t placement, const Margin& m, Vec2* p) {
    using P = RelativeLayoutParameter;
    switch (placement) {
        case P::Unplaced:
        case P::ParentTopLeft: p->x += m.left; p->y -= m.top; break;
        case P::ParentTopCentre: p->y -= m.top; break;
        case P::ParentTopRight: p->x -= m.right; p->y -= m.top; break;
        case P::ParentLeftCentre: p->x += m.left; break;
        case P::ParentCentre: break;
        case P::ParentRightCentre: p->x -= m.right; break;
        case P::ParentLeftBottom: p->x += m.left; p->y += m.bottom; break;
        case P::ParentBottomCentre: p->y += m.bottom; break;
        case P::ParentRightBottom: p->x -= m.right; p->y += m.bottom; break;
        case P::AboveLeftAligned: p->x += m.left; p->y += m.bottom; break;
        case P::AboveCentred: p->y += m.bottom; break;
        case P::AboveRightAligned: p->x -= m.right; p->y += m.bottom; break;
        case P::LeftOfTopAligned: p->x -= m.right; p->y -= m.top; break;
        case P::LeftOfCentred: p->x -= m.right; break;
        case P::LeftOfBottomAligned: p->x -= m.right; p->y += m.bottom; break;
        case P::RightOfTopAligned: p->x += m.left; p->y -= m.top; break;
        case P::RightOfCentred: p->x += m.left; break;
        case P::RightOfBottomAligned: p->x += m.left; p->y += m.bottom; break;
        case P::BelowLeftAligned: p->x += m.left; p->y -= m.top; break;
        case P::BelowCentred: p->y -= m.top; break;
        case P::BelowRightAligned: p->x -= m.right; p->y -= m.top; break;
        default: break;
    }
}
}  // namespace

void RelativeLayoutManager::arrangeChildren(LayoutProtocol* container) {
    const Size area = container->getLayoutAreaSize();
    collectWidgets(container);
    while (unplacedCount > 0) {
        for (Widget* widget : widgets) {
            auto* parameter = activeParameterOf<RelativeLayoutParameter>(widget);
            if (!parameter || parameter->isPlaced()) continue;
            currentWidget = widget;
            if (!computeFinalPosition(area)) continue;
            applyMargin(parameter->getPlacement(), parameter->getMargin(), &finalPosition);
            widget->setPositionFromVec2(finalPosition);
            parameter->setPlaced(true);
        }
        --unplacedCount;
    }
    releaseWidgets();
    currentWidget = nullptr;
    anchorParameter = nullptr;
}

}  // namespace sg::ui
