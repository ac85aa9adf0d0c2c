#include "FastFinishPanel.h"

#include <utility>

#include "NumberFormat.h"
#include "ZOUtils.h"
#include "common/Localization/LocalDataManager.h"
#include "core/CountdownTimer.h"
#include "core/GameInterface.h"
#include "deco/DecoGameInterface.h"
#include "deco/TiledEntity.h"
#include "view/ScreenScale.h"
#include "view/View.h"

namespace Vrn::FastFinishPanel {

namespace {

constexpr double kRefreshInterval = 1.0 / 60.0;
constexpr double kNeverEnds = 2147483647.0;

}  // namespace

std::string costText(int64_t cost)
{
    return cost >= 1 ? formatWithThousandsSeparator(cost) : LocalDataManager::getInstance().localize("GAME_FF_FREE_COST");
}

void attachRefreshTimer(View* view, std::function<void(double)> refresh)
{
    if (!view) return;
    CountdownTimer* timer = CountdownTimer::create(std::move(refresh), kRefreshInterval);
    timer->start(kNeverEnds, kNeverEnds);
    view->attachChild(timer);
}

void placeBeside(View* view, const TiledEntity* entity)
{
    if (!view) return;
    if (entity && GameInterface::hasInstance() && DecoGameInterface::getInstance().hasPlayArea()) {
        ZOUtils::positionPopupNearEntity(view, *entity, false, true);
        return;
    }
    const sg::Size screen = ScreenScale::getVirtualSize();
    const sg::Size size = view->getContentSize();
    view->setPositionFromVec2(sg::Vec2((screen.width - size.width) * 0.5f, (screen.height - size.height) * 0.5f));
}

}  // namespace Vrn::FastFinishPanel
