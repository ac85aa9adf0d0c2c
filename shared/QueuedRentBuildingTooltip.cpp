#include "QueuedRentBuildingTooltip.h"

#include "LootItem.h"
#include "RentBuilding.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "UIJsonOverrideManager.h"
#include "ZOCurrencies.h"
#include "core/CountdownTimer.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr const char* kFill = "tooltip_fill";
constexpr const char* kRewardLoader = "reward_loader";
// The timer runs for the tooltip's whole life.
constexpr double kForever = 2147483647.0;

}  // namespace

QueuedRentBuildingTooltip::QueuedRentBuildingTooltip(RentBuilding* building, const TooltipDetails& details)
    : View3DTooltip(details), m_building(building)
{
    init();
    const std::string layout = UIJson::OverrideManager::instance().getJsonFilename(kObjectId, kDefaultLayout);
    View* view = View::createWithFile(layout, nullptr);
    view->setAnchor(sg::Vec2(0.5f, 0.0f));
    view->setCascadeOpacityEnabled(true);
    AugmentedNode::getChild<ProgressLinear>(view, kFill)->setCascadeOpacityEnabled(true);

    if (const std::shared_ptr<Reward> reward = building->previewRentReward()) {
        const std::unique_ptr<RewardInfo> flat = reward->flatten(true);
        Sprite* loader = AugmentedNode::getChild<Sprite>(view, kRewardLoader);
        loader->setImageWithStyle(rewardImage(*flat, details.imageName), loader->getSizingStyle());
    }

    CountdownTimer* timer = CountdownTimer::create([this](double progress) { updateProgress(progress); }, 0.0);
    timer->start(kForever, kForever);
    view->attachChild(timer);
    setView(view);
    m_view = view;
    updateProgress(0.0);
}

float QueuedRentBuildingTooltip::fillFor(double cycle, int queued, float progress, int capacity, double remaining)
{
    const float t = static_cast<float>(cycle);
    const float n = static_cast<float>(queued);
    const float c = static_cast<float>(capacity);
    const float whole = t * c;
    if (!(whole > 0.0f)) return remaining <= 0.0 ? 100.0f : 0.0f;
    return (t * n + t * progress) / whole * 100.0f;
}

std::string QueuedRentBuildingTooltip::rewardImage(const RewardInfo& reward, const std::string& fallback)
{
    for (const auto& [lootId, count] : reward.loot) {
        if (count > 0) return getLootItem(lootId)->playspaceIcon;
    }
    const auto [type, amount] = reward.currencies.getFirstCurrencyType();
    const ZOCurrencies& currencies = ZOCurrencies::instance();
    if (amount > 0 && !type.empty()) return currencies.getIcon(type);
    // Event XP has an icon only while its event runs; a reward queued past the event goes on.
    if (reward.m_eventXp > 0 && currencies.hasIcon(ZOCurrencies::kXpEvent))
        return currencies.getIcon(ZOCurrencies::kXpEvent);
    if (reward.m_xp > 0) return currencies.getIcon(ZOCurrencies::kXpRegular);
    return fallback;
}

void QueuedRentBuildingTooltip::updateProgress(double)
{
    if (!m_view) return;
    const float fill = fillFor(m_building->getRentInterval(), m_building->getQueuedCount(),
                               m_building->getRentProgress(), m_building->getQueueCapacity(),
                               m_building->getRentTimeRemaining());
    AugmentedNode::getChild<ProgressLinear>(m_view, kFill)->setTargetPercent(fill);
}

}  // namespace Vrn
