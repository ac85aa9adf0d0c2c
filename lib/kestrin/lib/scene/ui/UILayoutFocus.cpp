// Moving the focus between a layout's children, into nested layouts and out through ancestors.

#include <cmath>
#include <limits>

#include "ui/UILayout.h"

namespace sg::ui {

namespace {
constexpr float kLargest = std::numeric_limits<float>::max();

bool isFocusable(Node* node) {
    auto* widget = dynamic_cast<Widget*>(node);
    return widget && widget->acceptsFocus();
}

float centreDistance(const Vec2& a, const Vec2& b) { return (a - b).length(); }
}  // namespace

Widget* Layout::findNextFocus(FocusDirection direction, Widget* current) {
    if (focusPassing || hasFocus()) {
        auto* parent = dynamic_cast<Layout*>(parentNode);
        focusPassing = false;
        if (passFocusToChild) {
            Widget* w = enterChildFocus(direction, current);
            if (!w) return nullptr;
            if (dynamic_cast<Layout*>(w) && parent) {
                parent->focusPassing = true;
                return parent->findNextFocus(direction, this);
            }
            return w;
        }
        if (parent) {
            parent->focusPassing = true;
            return parent->findNextFocus(direction, this);
        }
        return this;
    }
    if (!current) return nullptr;
    if (!current->hasFocus() && !dynamic_cast<Layout*>(current)) return current;

    auto edgeRule = [&]() -> Widget* {
        if (!atContainerEdge(this, direction) || ancestorWrapsFocus(current, direction)) {
            return Widget::findNextFocus(direction, this);
        }
        return current;
    };
    switch (arrangement) {
        case Arrangement::Vertical:
            switch (direction) {
                case FocusDirection::Left:
                case FocusDirection::Right: return edgeRule();
                case FocusDirection::Up: return previousFocus(direction, current);
                case FocusDirection::Down: return nextFocus(direction, current);
            }
            return current;
        case Arrangement::Horizontal:
            switch (direction) {
                case FocusDirection::Up:
                case FocusDirection::Down: return edgeRule();
                case FocusDirection::Left: return previousFocus(direction, current);
                case FocusDirection::Right: return nextFocus(direction, current);
            }
            return current;
        default:
            return current;
    }
}

Widget* Layout::enterChildFocus(FocusDirection direction, Widget* current) {
    if (!hasFocusableChild()) return this;
    Widget* previous = getFocusedWidget();
    chooseEntrySearch(direction, previous);
    const int32_t index = childEntrySearch(direction, previous);
    Widget* w = childWidgetFromIndex(index);
    if (auto* layout = dynamic_cast<Layout*>(w)) {
        layout->focusPassing = true;
        return layout->findNextFocus(direction, layout);
    }
    announceFocusChange(current, w);
    return w;
}

void Layout::chooseEntrySearch(FocusDirection direction, Widget* base) {
    if (!base) return;
    const Vec2 b = getWorldCentre(base);
    const Vec2 l = getWorldCentre(firstPlainWidget());
    bool nearest;
    switch (direction) {
        case FocusDirection::Left: nearest = b.x > l.x; break;
        case FocusDirection::Right: nearest = !(b.x > l.x); break;
        case FocusDirection::Up: nearest = b.y < l.y; break;
        case FocusDirection::Down: nearest = b.y > l.y; break;
        default: return;
    }
    if (nearest) {
        childEntrySearch = [this](FocusDirection d, Widget* w) { return nearestChildIndex(d, w); };
    } else {
        childEntrySearch = [this](FocusDirection d, Widget* w) { return farthestChildIndex(d, w); };
    }
}

int32_t Layout::nearestChildIndex(FocusDirection direction, Widget* base) {
    if (!base || base == this) return firstFocusableIndex();
    if (static_cast<int32_t>(direction) > 3) return 0;
    const Vec2 b = getWorldCentre(base);
    float best = kLargest;
    int32_t found = 0;
    for (std::size_t i = 0; i < childNodes.size(); ++i) {
        if (!isFocusable(childNodes[i])) continue;
        auto* widget = static_cast<Widget*>(dynamic_cast<Widget*>(childNodes[i]));
        const auto* layout = dynamic_cast<Layout*>(widget);
        const float d = layout ? nearestChildDistance(const_cast<Layout*>(layout), base)
                               : centreDistance(getWorldCentre(widget), b);
        if (d < best) {
            best = d;
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}

int32_t Layout::farthestChildIndex(FocusDirection direction, Widget* base) {
    if (!base || base == this) return firstFocusableIndex();
    if (static_cast<int32_t>(direction) > 3) return 0;
    const Vec2 b = getWorldCentre(base);
    float best = -kLargest;
    int32_t found = 0;
    for (std::size_t i = 0; i < childNodes.size(); ++i) {
        if (!isFocusable(childNodes[i])) continue;
        auto* widget = dynamic_cast<Widget*>(childNodes[i]);
        auto* layout = dynamic_cast<Layout*>(widget);
        const float d = layout ? farthestChildDistance(layout, base) : centreDistance(getWorldCentre(widget), b);
        if (d > best) {
            best = d;
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}

float Layout::nearestChildDistance(Layout* layout, Widget* base) {
    const Vec2 b = getWorldCentre(base);
    float best = kLargest;
    for (Node* child : layout->getChildNodes()) {
        float d;
        if (auto* inner = dynamic_cast<Layout*>(child)) {
            d = nearestChildDistance(inner, base);
        } else if (isFocusable(child)) {
            d = centreDistance(getWorldCentre(static_cast<Widget*>(dynamic_cast<Widget*>(child))), b);
        } else {
            continue;
        }
        d = std::trunc(d);
        if (d < best) best = d;
    }
    return best;
}

float Layout::farthestChildDistance(Layout* layout, Widget* base) {
    const Vec2 b = getWorldCentre(base);
    float best = -kLargest;
    for (Node* child : layout->getChildNodes()) {
        float d;
        if (auto* inner = dynamic_cast<Layout*>(child)) {
            d = farthestChildDistance(inner, base);
        } else if (isFocusable(child)) {
            d = centreDistance(getWorldCentre(dynamic_cast<Widget*>(child)), b);
        } else {
            continue;
        }
        d = std::trunc(d);
        if (d > best) best = d;
    }
    return best;
}

Vec2 Layout::getWorldCentre(Widget* widget) {
    if (!widget) return Vec2::ZERO;
    auto* layout = dynamic_cast<Layout*>(widget);
    const Size size = layout ? layout->getAccumulatedSize() : widget->getContentSize();
    return widget->nodePointToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Size Layout::getAccumulatedSize() {
    Size sum;
    int32_t count = 0;
    for (Node* child : childNodes) {
        if (auto* layout = dynamic_cast<Layout*>(child)) {
            const Size inner = layout->getAccumulatedSize();
            sum.width += inner.width;
            sum.height += inner.height;
        } else if (auto* widget = dynamic_cast<Widget*>(child)) {
            ++count;
            Margin m;
            if (LayoutParameter* parameter = widget->getActiveLayoutParameter()) m = parameter->getMargin();
            const Size size = widget->getContentSize();
            sum.width += size.width + (m.left + m.right) / 2;
            sum.height += size.height + (m.top + m.bottom) / 2;
        }
    }
    // Without a widget child there is nothing to share the sum out among.
    if (count > 0) {
        if (arrangement == Arrangement::Vertical) sum.width /= static_cast<float>(count);
        if (arrangement == Arrangement::Horizontal) sum.height /= static_cast<float>(count);
    }
    return sum;
}

int32_t Layout::firstFocusableIndex() {
    for (std::size_t i = 0; i < childNodes.size(); ++i) {
        if (isFocusable(childNodes[i])) return static_cast<int32_t>(i);
    }
    return 0;
}

Widget* Layout::childWidgetFromIndex(int32_t index) {
    const auto count = static_cast<int32_t>(childNodes.size());
    for (int32_t i = std::max(index, 0); i < count; ++i) {
        if (auto* widget = dynamic_cast<Widget*>(childNodes[i])) return widget;
    }
    for (int32_t i = 0; i < std::min(index, count); ++i) {
        if (auto* widget = dynamic_cast<Widget*>(childNodes[i])) return widget;
    }
    return nullptr;
}

Widget* Layout::firstPlainWidget() {
    for (Node* child : childNodes) {
        if (auto* layout = dynamic_cast<Layout*>(child)) {
            if (Widget* found = layout->firstPlainWidget()) return found;
        } else if (auto* widget = dynamic_cast<Widget*>(child)) {
            return widget;
        }
    }
    return nullptr;
}

bool Layout::hasFocusableChild() {
    for (Node* child : childNodes) {
        if (isFocusable(child)) return true;
    }
    return false;
}

int32_t Layout::indexOfChild(Node* child) const {
    for (std::size_t i = 0; i < childNodes.size(); ++i) {
        if (childNodes[i] == child) return static_cast<int32_t>(i);
    }
    return -1;
}

Widget* Layout::focusFallback(Widget* current) {
    if (dynamic_cast<Layout*>(current)) return current;
    return getFocusedWidget();
}

Widget* Layout::previousFocus(FocusDirection direction, Widget* current) {
    Widget* from = current;
    int32_t j = indexOfChild(from) - 1;
    // Each step either ends or moves to an earlier child, or wraps once; bound it by the count.
    for (std::size_t guard = 0; guard <= 2 * childNodes.size() + 1; ++guard) {
        if (j < 0) {
            if (loopFocus) {
                if (!hasFocusableChild()) return focusFallback(from);
                j = static_cast<int32_t>(childNodes.size()) - 1;
            } else {
                if (!atContainerEdge(from, direction) || ancestorWrapsFocus(this, direction)) {
                    return Widget::findNextFocus(direction, this);
                }
                return focusFallback(from);
            }
        }
        Widget* w = childWidgetFromIndex(j);
        if (!w) return focusFallback(from);
        if (!w->acceptsFocus()) {
            from = w;
            j = indexOfChild(from) - 1;
            continue;
        }
        if (auto* layout = dynamic_cast<Layout*>(w)) {
            layout->focusPassing = true;
            return layout->findNextFocus(direction, layout);
        }
        announceFocusChange(from, w);
        return w;
    }
    return focusFallback(from);
}

Widget* Layout::nextFocus(FocusDirection direction, Widget* current) {
    Widget* from = current;
    const int32_t at = indexOfChild(from);
    int32_t i = at < 0 ? 0 : at + 1;
    const auto count = static_cast<int32_t>(childNodes.size());
    for (std::size_t guard = 0; guard <= 2 * childNodes.size() + 1; ++guard) {
        if (i >= count) {
            if (loopFocus) {
                if (!hasFocusableChild()) return focusFallback(from);
                i = 0;
            } else {
                if (!atContainerEdge(from, direction) || ancestorWrapsFocus(this, direction)) {
                    return Widget::findNextFocus(direction, this);
                }
                return focusFallback(from);
            }
        }
        Widget* w = childWidgetFromIndex(i);
        if (!w) return from;
        if (!w->acceptsFocus()) {
            from = w;
            const int32_t wi = indexOfChild(w);
            // A non-widget run ahead of the search may hand back an earlier widget: stop there.
            if (wi < i) return focusFallback(from);
            i = wi + 1;
            continue;
        }
        if (auto* layout = dynamic_cast<Layout*>(w)) {
            layout->focusPassing = true;
            return layout->findNextFocus(direction, layout);
        }
        announceFocusChange(from, w);
        return w;
    }
    return focusFallback(from);
}

bool Layout::atContainerEdge(Widget* widget, FocusDirection direction) {
    Node* node = widget;
    while (node) {
        auto* layout = dynamic_cast<Layout*>(node->getParentNode());
        if (!layout) return true;
        const auto& children = layout->getChildNodes();
        const bool first = !children.empty() && children.front() == node;
        const bool last = !children.empty() && children.back() == node;
        bool passOn = false;
        switch (layout->getArrangement()) {
            case Arrangement::Horizontal:
                passOn = direction == FocusDirection::Up || direction == FocusDirection::Down ||
                         (direction == FocusDirection::Left && first) || (direction == FocusDirection::Right && last);
                break;
            case Arrangement::Vertical:
                passOn = direction == FocusDirection::Left || direction == FocusDirection::Right ||
                         (direction == FocusDirection::Up && first) || (direction == FocusDirection::Down && last);
                break;
            default:
                return false;
        }
        if (!passOn) return false;
        node = layout;
    }
    return true;
}

bool Layout::ancestorWrapsFocus(Widget* widget, FocusDirection direction) {
    for (Node* up = widget ? widget->getParentNode() : nullptr; up; up = up->getParentNode()) {
        auto* layout = dynamic_cast<Layout*>(up);
        if (!layout) return false;
        if (!layout->getLoopFocus()) continue;
        switch (layout->getArrangement()) {
            case Arrangement::Vertical:
                if (direction == FocusDirection::Up || direction == FocusDirection::Down) return true;
                break;
            case Arrangement::Horizontal:
                if (direction == FocusDirection::Left || direction == FocusDirection::Right) return true;
                break;
            default:
                return false;
        }
    }
    return false;
}

}  // namespace sg::ui
