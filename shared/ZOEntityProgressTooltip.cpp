#include "ZOEntityProgressTooltip.h"

#include <cmath>
#include <new>

#include "Building.h"
#include "RentBuilding.h"
#include "core/CountdownTimer.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr const char* kSkinsBg = "tooltip_skins_inprogress_Bg";
constexpr const char* kRepairBg = "tooltip_repair_inprogress_Bg";
constexpr const char* kClearBlockBg = "tooltip_clear_block_inprogress_Bg";
constexpr const char* kBlockedBg = "tooltip_blocked_Bg";
constexpr const char* kFill = "tooltip_fill";

void setVisibleIfPresent(sg::Node* root, const char* name, bool visible)
{
    if (Sprite* sprite = AugmentedNode::findChild<Sprite>(root, name)) sprite->setVisible(visible);
}

// The construction time of a level in whole seconds: the building's own, or while upgrading
// that of the level it upgrades to.
int64_t buildTimeOf(const Building& building)
{
    if (building.placementKind() == Building::Upgrading) {
        if (const auto* next = dynamic_cast<const Building*>(building.upgradeInfo())) return next->constructionTime();
    }
    return building.constructionTime();
}

}  // namespace

ZOEntityProgressTooltip* ZOEntityProgressTooltip::create(Entity* entity, const TooltipDetails& details)
{
    auto* tooltip = new (std::nothrow) ZOEntityProgressTooltip(entity, details);
    if (!tooltip) return nullptr;
    tooltip->init();
    tooltip->autorelease();  // first, so that a failing layout leaves nothing behind
    tooltip->initialize();
    return tooltip;
}

ZOEntityProgressTooltip::ZOEntityProgressTooltip(Entity* entity, const TooltipDetails& details)
    : View3DTooltip(details), m_entity(entity)
{
}

void ZOEntityProgressTooltip::initialize()
{
    View* view = View::createWithFile(kLayout, nullptr);
    view->setAnchor(sg::Vec2(0.5f, 0.0f));
    view->setCascadeOpacityEnabled(true);
    for (const char* name : {kSkinsBg, kRepairBg, kClearBlockBg, kBlockedBg}) setVisibleIfPresent(view, name, false);
    if (auto* fill = AugmentedNode::findChild<ProgressLinear>(view, kFill)) fill->setCascadeOpacityEnabled(true);

    if (auto* building = dynamic_cast<Building*>(m_entity); building && building->isUnderConstruction()) {
        setVisibleIfPresent(view, kRepairBg, true);
        m_remainingTime = [building] { return building->remainingTime(); };
        m_totalTime = buildTimeOf(*building);
    } else if (auto* rent = dynamic_cast<RentBuilding*>(m_entity); rent && rent->isLatched()) {
        setVisibleIfPresent(view, kBlockedBg, true);
        m_remainingTime = [rent] { return static_cast<float>(rent->getRentTimeRemaining()); };
        m_totalTime = static_cast<int64_t>(rent->getRentInterval());
    }

    CountdownTimer* timer = CountdownTimer::create([this](double progress) { updateProgress(progress); }, 0.0);
    timer->start(double(m_totalTime), double(m_totalTime));
    view->attachChild(timer);
    display(view);
    updateProgress(0.0);
}

void ZOEntityProgressTooltip::display(View* view)
{
    setView(view);
    m_view = view;
}

float ZOEntityProgressTooltip::fillFor(int64_t totalTime, double remaining)
{
    const float elapsed = static_cast<float>(double(totalTime) - remaining);
    if (!(elapsed >= 0.0f)) return std::nanf("");
    if (totalTime <= 0) return remaining <= 0.0 ? 100.0f : 0.0f;
    return elapsed / static_cast<float>(totalTime) * 100.0f;
}

void ZOEntityProgressTooltip::updateProgress(double)
{
    if (!m_view) return;
    const double remaining = m_remainingTime();
    const float fill = fillFor(m_totalTime, remaining);
    if (std::isnan(fill)) return;
    if (auto* bar = AugmentedNode::findChild<ProgressLinear>(m_view, kFill)) bar->setTargetPercent(fill);
}

}  // namespace Vrn
