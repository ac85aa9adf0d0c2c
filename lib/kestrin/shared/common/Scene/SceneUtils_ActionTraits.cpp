#include "common/Scene/SceneUtils_ActionTraits.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionFrame.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "2d/ActionTween.h"
#include "common/DLog.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

namespace {

using ActionPtr = scene_ptr<sg::Action>;
using Factory = std::function<ActionPtr(const JSONNode&)>;

// Member readers. A missing member, or one of another JSON type, gives the default.
const JSONNode* member(const JSONNode& node, const char* key, JSONNodeType type)
{
    JSONNode** slot = node.findChild(key);
    if (slot == node.end() || (*slot)->type() != type) return nullptr;
    return *slot;
}

// A JSON number truncated toward zero, kept inside the 64-bit range.
int64_t truncated(const JSONNode& node)
{
    const double value = std::trunc(node.asDouble());
    if (!(value == value)) return 0;
    if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
    if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

float number(const JSONNode& node, const char* key, float fallback)
{
    const JSONNode* value = member(node, key, kJSONNumber);
    return value ? static_cast<float>(value->asDouble()) : fallback;
}

int32_t integer(const JSONNode& node, const char* key, int32_t fallback)
{
    const JSONNode* value = member(node, key, kJSONNumber);
    return value ? static_cast<int32_t>(truncated(*value)) : fallback;
}

uint32_t count(const JSONNode& node, const char* key, uint32_t fallback)
{
    const JSONNode* value = member(node, key, kJSONNumber);
    return value ? static_cast<uint32_t>(truncated(*value)) : fallback;
}

uint8_t byte(const JSONNode& node, const char* key, uint8_t fallback)
{
    const JSONNode* value = member(node, key, kJSONNumber);
    return value ? static_cast<uint8_t>(truncated(*value) & 0xff) : fallback;
}

bool flag(const JSONNode& node, const char* key, bool fallback)
{
    const JSONNode* value = member(node, key, kJSONBool);
    return value ? value->asBool() : fallback;
}

std::string text(const JSONNode& node, const char* key)
{
    const JSONNode* value = member(node, key, kJSONString);
    return value ? value->text() : std::string();
}

sg::Vec2 point(const JSONNode& node, const char* key)
{
    const JSONNode* value = member(node, key, kJSONArray);
    return value ? JsonTraits<sg::Vec2>::fromNode(*value) : sg::Vec2(0, 0);
}

sg::Color3B colour(const JSONNode& node, const char* key)
{
    const JSONNode* value = member(node, key, kJSONArray);
    return value ? JsonTraits<sg::Color3B>::fromNode(*value) : sg::Color3B(0, 0, 0);
}

// The JSON-number elements of an array, in order.
std::vector<float> numbersOf(const JSONNode& array)
{
    std::vector<float> values;
    for (JSONNode** it = array.begin(); it != array.end(); ++it)
        if ((*it)->type() == kJSONNumber) values.push_back(static_cast<float>((*it)->asDouble()));
    return values;
}

std::vector<float> strictNumbers(const JSONNode& node, const char* key)
{
    const JSONNode* value = member(node, key, kJSONArray);
    return value ? numbersOf(*value) : std::vector<float>();
}

std::vector<float> numberOrList(const JSONNode& node, const char* key)
{
    if (const JSONNode* single = member(node, key, kJSONNumber))
        return {static_cast<float>(single->asDouble())};
    return strictNumbers(node, key);
}

std::vector<sg::Vec2> points(const JSONNode& node, const char* key)
{
    std::vector<sg::Vec2> values;
    const JSONNode* value = member(node, key, kJSONArray);
    if (!value) return values;
    for (JSONNode** it = value->begin(); it != value->end(); ++it)
        if ((*it)->type() == kJSONArray) values.push_back(JsonTraits<sg::Vec2>::fromNode(**it));
    return values;
}

ActionPtr nested(const JSONNode& node, const char* key)
{
    const JSONNode* value = member(node, key, kJSONObject);
    return value ? JsonTraits<ActionPtr>::fromNode(*value) : ActionPtr();
}

std::vector<ActionPtr> actionList(const JSONNode& node, const char* key)
{
    std::vector<ActionPtr> actions;
    const JSONNode* value = member(node, key, kJSONArray);
    if (!value) return actions;
    for (JSONNode** it = value->begin(); it != value->end(); ++it)
        if ((*it)->type() == kJSONObject) actions.push_back(JsonTraits<ActionPtr>::fromNode(**it));
    return actions;
}

sg::ActionInterval* asInterval(const ActionPtr& action)
{
    return dynamic_cast<sg::ActionInterval*>(action.get());
}

sg::FiniteTimeAction* asFiniteTime(const ActionPtr& action)
{
    return dynamic_cast<sg::FiniteTimeAction*>(action.get());
}

float duration(const JSONNode& node)
{
    return number(node, "duration", 0.0f);
}

// Factory rows. An ease wraps the inner interval action; make builds it from the description.
template <class Make>
Factory easeOf(Make make)
{
    return [make](const JSONNode& node) -> ActionPtr {
        const ActionPtr inner = nested(node, "action");
        sg::ActionInterval* interval = asInterval(inner);
        if (!interval) VRN_FAIL("Ease action requires an ActionInterval.");
        return ActionPtr(make(interval, node));
    };
}

template <class Ease>
Factory ease()
{
    return easeOf([](sg::ActionInterval* inner, const JSONNode&) { return Ease::make(inner); });
}

template <class Ease>
Factory rateEase()
{
    return easeOf([](sg::ActionInterval* inner, const JSONNode& node) {
        return Ease::make(inner, number(node, "rate", 1.0f));
    });
}

template <class Ease>
Factory elasticEase()
{
    return easeOf([](sg::ActionInterval* inner, const JSONNode&) { return Ease::make(inner, 0.3f); });
}

template <class Bezier>
ActionPtr bezier(const JSONNode& node, const char* typeName)
{
    const std::vector<sg::Vec2> path = points(node, "points");
    if (path.size() != 3)
        VRN_FAIL("Invalid number of sg::%s coordinates. [size=%zu]", typeName, path.size());
    sg::BezierPath bezierPath;
    bezierPath.endPosition = path[0];
    bezierPath.controlPoint1 = path[1];
    bezierPath.controlPoint2 = path[2];
    return ActionPtr(Bezier::make(duration(node), bezierPath));
}

template <class Move>
ActionPtr move(const JSONNode& node, const char* typeName)
{
    const std::vector<float> v = strictNumbers(node, "position");
    if (v.size() == 2) return ActionPtr(Move::make(duration(node), sg::Vec2(v[0], v[1])));
    if (v.size() == 3) return ActionPtr(Move::make(duration(node), sg::Vec3(v[0], v[1], v[2])));
    VRN_FAIL("Invalid number of sg::%s coordinates. [size=%zu]", typeName, v.size());
    return ActionPtr();
}

template <class Rotate>
ActionPtr rotate(const JSONNode& node, const char* typeName)
{
    const std::vector<float> v = numberOrList(node, "angle");
    if (v.size() == 1) return ActionPtr(Rotate::make(duration(node), v[0]));
    if (v.size() == 2) return ActionPtr(Rotate::make(duration(node), v[0], v[1]));
    if (v.size() == 3) return ActionPtr(Rotate::make(duration(node), sg::Vec3(v[0], v[1], v[2])));
    VRN_FAIL("Invalid number of sg::%s coordinates. [size=%zu]", typeName, v.size());
    return ActionPtr();
}

template <class Scale>
ActionPtr scale(const JSONNode& node, const char* typeName)
{
    const std::vector<float> v = numberOrList(node, "scale");
    if (v.size() == 1) return ActionPtr(Scale::make(duration(node), v[0]));
    if (v.size() == 2) return ActionPtr(Scale::make(duration(node), v[0], v[1]));
    if (v.size() == 3) return ActionPtr(Scale::make(duration(node), v[0], v[1], v[2]));
    VRN_FAIL("Invalid number of sg::%s coordinates. [size=%zu]", typeName, v.size());
    return ActionPtr();
}

template <class Jump>
ActionPtr jump(const JSONNode& node)
{
    return ActionPtr(Jump::make(duration(node), point(node, "position"), number(node, "height", 0.0f),
                                integer(node, "count", std::numeric_limits<int32_t>::max())));
}

ActionPtr sequence(const JSONNode& node)
{
    const std::vector<ActionPtr> actions = actionList(node, "actions");
    std::vector<sg::FiniteTimeAction*> steps;
    steps.reserve(actions.size());
    for (const ActionPtr& action : actions) {
        sg::FiniteTimeAction* step = asFiniteTime(action);
        if (!step) VRN_FAIL("Sequence action requires a FiniteTimeAction.");
        steps.push_back(step);
    }
    if (steps.empty()) return ActionPtr();
    return ActionPtr(sg::Sequence::make(steps));
}

using FactoryTable = std::map<std::string, Factory>;

FactoryTable buildFactories()
{
    FactoryTable table;
    table["ActionTween"] = [](const JSONNode& n) {
        return ActionPtr(
            sg::ActionTween::make(duration(n), number(n, "from", 0.0f), number(n, "to", 0.0f), text(n, "key")));
    };
    table["BezierBy"] = [](const JSONNode& n) { return bezier<sg::BezierBy>(n, "BezierBy"); };
    table["BezierTo"] = [](const JSONNode& n) { return bezier<sg::BezierTo>(n, "BezierTo"); };
    table["Blink"] = [](const JSONNode& n) {
        return ActionPtr(sg::Blink::make(duration(n), integer(n, "count", std::numeric_limits<int32_t>::max())));
    };
    table["DelayTime"] = [](const JSONNode& n) { return ActionPtr(sg::DelayTime::make(duration(n))); };
    table["EaseBackIn"] = ease<sg::EaseBackIn>();
    table["EaseBackInOut"] = ease<sg::EaseBackInOut>();
    table["EaseBackOut"] = ease<sg::EaseBackOut>();
    table["EaseBezierAction"] = ease<sg::EaseBezierAction>();
    table["EaseBounceIn"] = ease<sg::EaseBounceIn>();
    table["EaseBounceInOut"] = ease<sg::EaseBounceInOut>();
    table["EaseBounceOut"] = ease<sg::EaseBounceOut>();
    table["EaseCircleActionIn"] = ease<sg::EaseCircleActionIn>();
    table["EaseCircleActionInOut"] = ease<sg::EaseCircleActionInOut>();
    table["EaseCircleActionOut"] = ease<sg::EaseCircleActionOut>();
    table["EaseCubicActionIn"] = ease<sg::EaseCubicActionIn>();
    table["EaseCubicActionInOut"] = ease<sg::EaseCubicActionInOut>();
    table["EaseCubicActionOut"] = ease<sg::EaseCubicActionOut>();
    table["EaseElasticIn"] = elasticEase<sg::EaseElasticIn>();
    table["EaseElasticInOut"] = elasticEase<sg::EaseElasticInOut>();
    table["EaseElasticOut"] = elasticEase<sg::EaseElasticOut>();
    table["EaseExponentialIn"] = ease<sg::EaseExponentialIn>();
    table["EaseExponentialInOut"] = ease<sg::EaseExponentialInOut>();
    table["EaseExponentialOut"] = ease<sg::EaseExponentialOut>();
    table["EaseIn"] = rateEase<sg::EaseIn>();
    table["EaseInOut"] = rateEase<sg::EaseInOut>();
    table["EaseOut"] = rateEase<sg::EaseOut>();
    table["EaseQuadraticActionIn"] = ease<sg::EaseQuadraticActionIn>();
    table["EaseQuadraticActionInOut"] = ease<sg::EaseQuadraticActionInOut>();
    table["EaseQuadraticActionOut"] = ease<sg::EaseQuadraticActionOut>();
    table["EaseQuarticActionIn"] = ease<sg::EaseQuarticActionIn>();
    table["EaseQuarticActionInOut"] = ease<sg::EaseQuarticActionInOut>();
    table["EaseQuarticActionOut"] = ease<sg::EaseQuarticActionOut>();
    table["EaseQuinticActionIn"] = ease<sg::EaseQuinticActionIn>();
    table["EaseQuinticActionInOut"] = ease<sg::EaseQuinticActionInOut>();
    table["EaseQuinticActionOut"] = ease<sg::EaseQuinticActionOut>();
    table["EaseSineIn"] = ease<sg::EaseSineIn>();
    table["EaseSineInOut"] = ease<sg::EaseSineInOut>();
    table["EaseSineOut"] = ease<sg::EaseSineOut>();
    table["FadeIn"] = [](const JSONNode& n) { return ActionPtr(sg::FadeIn::make(duration(n))); };
    table["FadeOut"] = [](const JSONNode& n) { return ActionPtr(sg::FadeOut::make(duration(n))); };
    table["FadeTo"] = [](const JSONNode& n) { return ActionPtr(sg::FadeTo::make(duration(n), byte(n, "opacity", 0))); };
    table["FlipX"] = [](const JSONNode& n) { return ActionPtr(sg::FlipX::make(flag(n, "flipped", true))); };
    table["FlipY"] = [](const JSONNode& n) { return ActionPtr(sg::FlipY::make(flag(n, "flipped", true))); };
    table["Hide"] = [](const JSONNode&) { return ActionPtr(sg::Hide::make()); };
    table["JumpBy"] = [](const JSONNode& n) { return jump<sg::JumpBy>(n); };
    table["JumpTo"] = [](const JSONNode& n) { return jump<sg::JumpTo>(n); };
    table["MoveBy"] = [](const JSONNode& n) { return move<sg::MoveBy>(n, "MoveBy"); };
    table["MoveTo"] = [](const JSONNode& n) { return move<sg::MoveTo>(n, "MoveTo"); };
    table["Place"] = [](const JSONNode& n) { return ActionPtr(sg::Place::make(point(n, "position"))); };
    table["Repeat"] = [](const JSONNode& n) {
        const ActionPtr inner = nested(n, "action");
        sg::FiniteTimeAction* finite = asFiniteTime(inner);
        if (!finite) VRN_FAIL("Repeat action requires a FiniteTimeAction.");
        return ActionPtr(sg::Repeat::make(finite, count(n, "count", std::numeric_limits<uint32_t>::max())));
    };
    table["RepeatForever"] = [](const JSONNode& n) {
        const ActionPtr inner = nested(n, "action");
        sg::ActionInterval* interval = asInterval(inner);
        if (!interval) VRN_FAIL("RepeatForever action requires an ActionInterval.");
        return ActionPtr(sg::RepeatForever::make(interval));
    };
    table["ReverseTime"] = [](const JSONNode& n) {
        const ActionPtr inner = nested(n, "action");
        sg::FiniteTimeAction* finite = asFiniteTime(inner);
        if (!finite) VRN_FAIL("ReverseTime action requires an FiniteTimeAction.");
        return ActionPtr(sg::ReverseTime::make(finite));
    };
    table["RotateBy"] = [](const JSONNode& n) { return rotate<sg::RotateBy>(n, "RotateBy"); };
    table["RotateTo"] = [](const JSONNode& n) { return rotate<sg::RotateTo>(n, "RotateTo"); };
    table["ScaleBy"] = [](const JSONNode& n) { return scale<sg::ScaleBy>(n, "ScaleBy"); };
    table["ScaleTo"] = [](const JSONNode& n) { return scale<sg::ScaleTo>(n, "ScaleTo"); };
    table["Sequence"] = [](const JSONNode& n) { return sequence(n); };
    table["Show"] = [](const JSONNode&) { return ActionPtr(sg::Show::make()); };
    table["SkewBy"] = [](const JSONNode& n) {
        const sg::Vec2 skew = point(n, "skew");
        return ActionPtr(sg::SkewBy::make(duration(n), skew.x, skew.y));
    };
    table["SkewTo"] = [](const JSONNode& n) {
        const sg::Vec2 skew = point(n, "skew");
        return ActionPtr(sg::SkewTo::make(duration(n), skew.x, skew.y));
    };
    table["Speed"] = [](const JSONNode& n) {
        const ActionPtr inner = nested(n, "action");
        sg::ActionInterval* interval = asInterval(inner);
        if (!interval) VRN_FAIL("Speed action requires an ActionInterval.");
        return ActionPtr(sg::Speed::make(interval, number(n, "duration", 1.0f)));
    };
    table["TintBy"] = [](const JSONNode& n) {
        const sg::Color3B c = colour(n, "color");
        return ActionPtr(sg::TintBy::make(duration(n), int16_t(c.r), int16_t(c.g), int16_t(c.b)));
    };
    table["TintTo"] = [](const JSONNode& n) { return ActionPtr(sg::TintTo::make(duration(n), colour(n, "color"))); };
    table["ToggleVisibility"] = [](const JSONNode&) { return ActionPtr(sg::ToggleVisibility::make()); };
    return table;
}

// Built once (thread-safe static initialisation) and kept for the process.
const FactoryTable& factories()
{
    static const FactoryTable* table = new FactoryTable(buildFactories());
    return *table;
}

}  // namespace

std::size_t actionDescriptionTypeCount()
{
    return factories().size();
}

ActionPtr JsonTraits<ActionPtr>::fromNode(const JSONNode& node)
{
    const FactoryTable& table = factories();
    const JsonMap description(node);
    const std::string name = text(description.node(), "name");
    const auto row = table.find(name);
    if (row == table.end()) VRN_FAIL("Failed to construct sg::Action. [name=%s]", name.c_str());
    return row->second(description.node());
}

scene_ptr<sg::Action> JsonMap::getActionOr(std::string_view key, const scene_ptr<sg::Action>& fallback) const
{
    return getOr<scene_ptr<sg::Action>>(key, fallback);
}

}  // namespace Vrn
