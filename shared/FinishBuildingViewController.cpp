#include "FinishBuildingViewController.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Building.h"
#include "BuildingInfo.h"
#include "FastFinishPanel.h"
#include "LocalizedFormat.h"
#include "PriceUtils.h"
#include "ZOSoundManager.h"
#include "common/DurationFormat.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/View.h"

namespace Vrn {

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

    FastFinishPanel::attachRefreshTimer(
        _view, SafeCallback<void(double)>(
                   [](FinishBuildingViewController& self, double elapsed) { self.refreshFastFinish(elapsed); }, *this));
    FastFinishPanel::placeBeside(_view, hasBuilding() ? m_building : nullptr);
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
                 formatDuration(static_cast<int64_t>(std::ceil(remaining)), FastFinishPanel::kDurationPattern, true));
    const float progress = m_building->buildProgress();
    const int64_t cost = fastFinishCostForSeconds(remaining);
    setChildText(panel, "label_cost", FastFinishPanel::costText(cost));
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
