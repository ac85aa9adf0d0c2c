#include "FinishBuildingViewController.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Building.h"
#include "BuildingInfo.h"
#include "LocalizedFormat.h"
#include "NumberFormat.h"
#include "PriceUtils.h"
#include "ZOSoundManager.h"
#include "ZOUtils.h"
#include "common/DurationFormat.h"
#include "common/Localization/LocalDataManager.h"
#include "core/CountdownTimer.h"
#include "core/GameInterface.h"
#include "deco/DecoGameInterface.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/ScreenScale.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr const char* kDurationPattern = "%Cu %Cu %Cu %Cu";
constexpr double kRefreshInterval = 1.0 / 60.0;
constexpr double kNeverEnds = 2147483647.0;

std::string localized(const std::string& token)
{
    return LocalDataManager::getInstance().localize(token);
}

}  // namespace

FinishBuildingViewController::FinishBuildingViewController(Building* building)
    : TutorialEnabledVC(kName), m_building(building)
{
    if (m_building) m_buildingAlive = m_building->lifetime().token();
}

FinishBuildingViewController::~FinishBuildingViewController()
{
    _lifetime.release();
}

void FinishBuildingViewController::viewDidAppear()
{
    setName(kName);
    ZOSoundVC::viewDidAppear();
    loadView(kLayoutFile, false);
}

std::string FinishBuildingViewController::buildingName() const
{
    if (!hasBuilding()) return std::string();
    PlaceableInfo* named = m_building->info();
    if (m_building->placementKind() == Building::Upgrading)
        if (ZOPlaceable* next = m_building->upgradeInfo()) named = next->info();
    return named ? named->name.get() : m_building->getId();
}

View* FinishBuildingViewController::inProgress() const
{
    return _view ? AugmentedNode::findChild<View>(_view, "in_progress") : nullptr;
}

void FinishBuildingViewController::onViewLoaded()
{
    if (!_view) return;
    _view->setZIndex(0);
    setChildVisible("requirements", false);
    setChildVisible("in_progress", true);
    setCloseButton("close_btn");

    View* panel = inProgress();
    setChildText(panel, "label_task_name", formatLocalized("FAST_FINISH_BUILDING_TOKEN", buildingName()));
    if (panel)
        setButtonCallbackIn(panel, "button_fastFinish",
                            SafeCallback<void()>([](FinishBuildingViewController& self) { self.onFastFinishTapped(); },
                                                 *this));
    refreshFastFinish(0.0);

    CountdownTimer* timer = CountdownTimer::create(
        SafeCallback<void(double)>([](FinishBuildingViewController& self, double) { self.refreshFastFinish(0.0); },
                                   *this),
        kRefreshInterval);
    timer->start(kNeverEnds, kNeverEnds);
    _view->attachChild(timer);

    if (hasBuilding() && GameInterface::hasInstance() && DecoGameInterface::getInstance().hasPlayArea()) {
        ZOUtils::positionPopupNearEntity(_view, *m_building, false, true);
    } else {
        const sg::Size screen = ScreenScale::getVirtualSize();
        const sg::Size size = _view->getContentSize();
        _view->setPositionFromVec2(sg::Vec2((screen.width - size.width) * 0.5f, (screen.height - size.height) * 0.5f));
    }
}

void FinishBuildingViewController::refreshFastFinish(double)
{
    if (!hasBuilding()) {
        dismissWithEvent();
        return;
    }
    const float remaining = m_building->remainingBuildTime();
    View* panel = inProgress();
    setChildText(panel, "label_time",
                 formatDuration(static_cast<int64_t>(std::ceil(remaining)), kDurationPattern, true));
    const float progress = m_building->buildProgress();
    const int64_t cost = fastFinishCostForSeconds(remaining);
    setChildText(panel, "label_cost", cost >= 1 ? formatWithThousandsSeparator(cost) : localized("GAME_FF_FREE_COST"));
    if (panel) AugmentedNode::getChild<ProgressLinear>(panel, "modal_fastfinish_fill")->setTargetPercent(progress * 100.0f);
    if (progress >= 1.0f) dismissWithEvent();
}

void FinishBuildingViewController::onFastFinishTapped()
{
    ZOSoundManager::instance().onEvent("ButtonTapped", std::string(kName) + ":button_fastFinish", std::string());
    if (!hasBuilding()) return;
    m_building->offerFastFinish(SafeCallback<void()>(
                                    [](FinishBuildingViewController& self) {
                                        if (self.hasBuilding()) self.m_building->fastFinish();
                                        self.dismissWithEvent();
                                    },
                                    *this),
                                nullptr);
}

}  // namespace Vrn
