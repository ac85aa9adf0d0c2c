#include "IncrementToFrom.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "common/DLog.h"
#include "view/Label.h"

namespace sg {

int64_t IncrementToFrom::countValue(int64_t from, int64_t to, float t)
{
    if (t >= 1.0f) return to;
    // Extended precision keeps the difference of any two 64-bit values and every step near it.
    const long double low = static_cast<long double>(std::min(from, to));
    const long double high = static_cast<long double>(std::max(from, to));
    const long double delta = static_cast<long double>(to) - static_cast<long double>(from);
    long double value = std::trunc(static_cast<long double>(from) + delta * static_cast<long double>(t));
    if (std::isnan(value)) value = static_cast<long double>(from);
    value = std::clamp(value, low, high);
    return static_cast<int64_t>(value);
}

IncrementToFrom* IncrementToFrom::create(Formatter formatter, float duration, int64_t start, int64_t end)
{
    auto* action = new (std::nothrow) IncrementToFrom();
    if (!action) return nullptr;
    action->initWithDuration(duration);
    action->formatter = std::move(formatter);
    action->start = start;
    action->end = end;
    action->autorelease();
    return action;
}

IncrementToFrom* IncrementToFrom::cloneAction() const { return nullptr; }

IncrementToFrom* IncrementToFrom::makeReverse() const { return nullptr; }

void IncrementToFrom::startWithTarget(Node* node)
{
    VRN_ASSERT(dynamic_cast<Vrn::Label*>(node) != nullptr, "IncrementToFrom runs on a label only");
    ActionInterval::startWithTarget(node);
}

int64_t IncrementToFrom::valueAt(float t) const { return countValue(start, end, t); }

void IncrementToFrom::applyProgress(float t)
{
    auto* label = dynamic_cast<Vrn::Label*>(target);
    if (!label) return;
    const int64_t value = valueAt(t);
    const std::string text = formatter ? formatter(value) : std::to_string(value);
    if (t < 1.0f)
        label->setTextIfIdle(text);
    else
        label->setText(text);
}

}  // namespace sg
