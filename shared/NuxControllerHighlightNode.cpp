#include "NuxControllerHighlightNode.h"

#include "Find.h"
#include "FullScreenHighlight.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "ZOPlayerNotes.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

NuxController::HighlightNode* NuxController::HighlightNode::create()
{
    auto* node = new (std::nothrow) HighlightNode();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

NuxController::HighlightNode::HighlightNode() : m_lifetime(std::make_shared<Lifetime::tag>())
{
    nc().subscribe<TutorialStepChangedNote>(
        LifetimeCallback<void(const TutorialStepChangedNote&)>(&HighlightNode::onTutorialStepChanged, *this));
}

NuxController::HighlightNode::~HighlightNode()
{
    m_lifetime.reset();
    nc().unsubscribe(this);
}

void NuxController::HighlightNode::stopWaiting()
{
    Notif::Dispatcher<PassTimeNote>::instance().removeLifetime(this);
    m_waiting = false;
}

void NuxController::HighlightNode::onTutorialStepChanged(const TutorialStepChangedNote&)
{
    if (m_highlight) {
        removeChildNode(m_highlight.get(), true);
        m_highlight = nullptr;
    }
    stopWaiting();
    const TutorialStep* step = Find::activeStep();
    if (!step || step->m_highlight.isEmpty()) return;
    nc().subscribe<PassTimeNote>(LifetimeCallback<void(const PassTimeNote&)>(&HighlightNode::passTime, *this));
    m_waiting = true;
}

void NuxController::HighlightNode::passTime(const PassTimeNote&)
{
    const TutorialStep* step = Find::activeStep();
    if (!step) return;
    buildFrom(step->m_highlight);
}

bool NuxController::HighlightNode::buildFrom(const JsonMap& entry)
{
    const std::optional<Find::Point> target = Find::Target(entry);
    if (!target || !target->node) return false;
    const sg::Size screen = FullScreenHighlight::designSize();
    FullScreenHighlight::Params params;
    params.type = entry.getType("type") == JsonValueType::String
                      ? FullScreenHighlight::parseType(entry.getString("type"))
                      : FullScreenHighlight::Type::Circle;
    const sg::Vec2 point = target->position + entry.getOr<sg::Vec2>("offset", sg::Vec2(0.0f, 0.0f));
    const float scale = entry.getOr<float>("scale", kDefaultScale);
    const sg::Size& size = target->node->getContentSize();
    const float halfWidth = size.width * 0.5f * scale;
    const float halfHeight = size.height * 0.5f * scale;
    params.origin = sg::Vec2(point.x / screen.width * 2.0f - 1.0f, point.y / screen.height * 2.0f - 1.0f);
    params.width = halfWidth / screen.width * 2.0f;
    params.height = params.type == FullScreenHighlight::Type::Circle ? params.width * screen.height / screen.width
                                                                      : halfHeight / screen.height * 2.0f;
    params.color = sg::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    stopWaiting();
    const bool follow = entry.getOr<bool>("follow", false);
    FullScreenHighlight* highlight = FullScreenHighlight::create(params, follow ? target->node : nullptr);
    if (!highlight) return false;
    m_highlight = highlight;
    attachChild(highlight);
    return true;
}

}  // namespace Vrn
