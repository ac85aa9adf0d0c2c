#include "LabelCountTo.h"

#include <cstring>
#include <new>

#include "IncrementToFrom.h"
#include "view/Label.h"

namespace sg {

namespace {

// Fewer than seven single-precision values lie between t and 1: the last step in all but name.
bool nearFinal(float t)
{
    const float one = 1.0f;
    uint32_t a = 0, b = 0;
    std::memcpy(&a, &t, sizeof a);
    std::memcpy(&b, &one, sizeof b);
    const uint32_t distance = a > b ? a - b : b - a;
    return distance < 7 && t - 1.0f != t;
}

}  // namespace

LabelCountTo* LabelCountTo::create(int64_t from, int64_t to, const std::string& format, float duration)
{
    auto* action = new (std::nothrow) LabelCountTo();
    if (!action) return nullptr;
    if (!action->initWithDuration(duration)) {
        delete action;
        return nullptr;
    }
    action->from = from;
    action->to = to;
    if (!format.empty()) {
        boost::format parsed(format);
        parsed.exceptions(boost::io::all_error_bits ^ (boost::io::too_many_args_bit | boost::io::too_few_args_bit));
        action->format = std::move(parsed);
    }
    action->autorelease();
    return action;
}

LabelCountTo::~LabelCountTo() { dropLabelCallback(); }

LabelCountTo* LabelCountTo::cloneAction() const { return create(from, to, std::string(), duration); }

LabelCountTo* LabelCountTo::makeReverse() const { return create(to, from, std::string(), duration); }

void LabelCountTo::startWithTarget(Node* node)
{
    dropLabelCallback();
    ActionInterval::startWithTarget(node);
    label = dynamic_cast<Vrn::Label*>(node);
    if (!label) return;
    labelAlive = label->lifetime().token();
    *rendered = true;
    std::weak_ptr<bool> flag = rendered;
    Vrn::Label* own = label;
    label->setTextureUpdatedCallback([flag, own](Vrn::Label* reporting) {
        if (reporting != own) return;
        if (auto shared = flag.lock()) *shared = true;
    });
    callbackInstalled = true;
}

void LabelCountTo::dropLabelCallback()
{
    if (!callbackInstalled) return;
    callbackInstalled = false;
    if (label && !labelAlive.expired()) label->setTextureUpdatedCallback(nullptr);
}

int64_t LabelCountTo::valueAt(float t) const { return IncrementToFrom::countValue(from, to, t); }

void LabelCountTo::applyProgress(float t)
{
    if (!label || labelAlive.expired()) return;
    const bool last = t == 1.0f || nearFinal(t);
    if (!last && !*rendered) return;
    const std::string text = textFor(valueAt(t));
    // An unchanged text starts no render, so the next frame need not wait for one.
    if (last || text != label->getText()) *rendered = false;
    if (last) dropLabelCallback();
    label->setText(text);
}

std::string LabelCountTo::textFor(int64_t value) const
{
    if (!format) return std::to_string(value);
    boost::format text(*format);
    text % value;
    return text.str();
}

}  // namespace sg
