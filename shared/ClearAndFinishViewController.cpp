#include "ClearAndFinishViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ClearAndFinishViewControllerImpl.h"
#include "Debris.h"
#include "FastFinishPanel.h"
#include "LootFactory.h"
#include "LootItem.h"
#include "NumberFormat.h"
#include "Price.h"
#include "TeaserBuilding.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "ZOUtils.h"
#include "common/DLog.h"
#include "common/DurationFormat.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/CountdownTimer.h"
#include "deco/DecoGameInterface.h"
#include "model/WalletPrice.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/ProgressLinear.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

using FastFinishPanel::costText;
using FastFinishPanel::kDurationPattern;

std::string localized(const std::string& token)
{
    return LocalDataManager::getInstance().localize(token);
}

}  // namespace

ClearAndFinishViewController::ClearAndFinishViewController(Debris* debris)
    : m_debris(debris), m_impl(std::make_unique<Impl>(this, debris))
{
    subscribeEndedClear();
}

ClearAndFinishViewController::ClearAndFinishViewController(TeaserBuilding* teaser)
    : m_teaser(teaser), m_impl(std::make_unique<Impl>(this, nullptr))
{
    subscribeEndedClear();
}

ClearAndFinishViewController::~ClearAndFinishViewController()
{
    // Nothing bound to the modal answers while its parts go.
    _lifetime.release();
    m_impl.reset();
}

Debris* ClearAndFinishViewController::entity() const
{
    if (m_teaser) return m_teaser;
    return m_debris;
}

void ClearAndFinishViewController::subscribeEndedClear()
{
    Notif::NC<Notif::Generic>::instance().subscribe<DebrisEndedClearNote>(LifetimeCallback<void(const DebrisEndedClearNote&)>(
        [](ClearAndFinishViewController& self, const DebrisEndedClearNote& note) {
            if (note.debris && note.debris == self.entity()) self.onDebrisEndedClear();
        },
        *this));
}

void ClearAndFinishViewController::viewDidAppear()
{
    setName(kName);
    ZOSoundVC::viewDidAppear();
    std::string layout = kTeaserLayout;
    if (!m_teaser) {
        m_impl->chooseSmasher();
        layout = m_impl->layoutFile();
    }
    loadView(layout, false, 0.75f);
}

void ClearAndFinishViewController::onViewLoaded()
{
    setBlocksTouches(false);
    const std::function<void()> fastFinish = SafeCallback<void()>(
        [](ClearAndFinishViewController& self) { self.onFastFinish(); }, *this);
    if (m_teaser) {
        if (m_teaser->isClearing()) {
            const std::string title = m_teaser->unlockingTitle();
            showInProgress(title.empty() ? "REPAIRING_WEENIE_TITLE_TOKEN" : title,
                           m_teaser->fastFinishCost(), fastFinish);
        } else {
            const std::string title = m_teaser->unlockTitle();
            showRequirements(title.empty() ? "REPAIR_WEENIE_TITLE_TOKEN" : title, m_teaser->repairTime(),
                             m_teaser->clearPrice());
            const std::string image = m_teaser->repairModalImage();
            if (!image.empty()) AugmentedNode::getChild<Sprite>(_view, "loader_image")->loadImage(image, nullptr, 5, 0);
        }
    } else if (m_debris) {
        if (m_debris->isClearing()) {
            showInProgress("CLEAR_DEBRIS_TITLE_TOKEN", m_debris->fastFinishCost(), fastFinish);
        } else {
            showRequirements("FINISH_DEBRIS_TITLE_TOKEN", m_debris->clearTime(), m_debris->clearPrice());
            if (m_impl->smasherChosen() && m_impl->earlyUnlock())
                m_impl->fillCustomClearView(AugmentedNode::findChild<View>(_view, "custom_clear_view"));
        }
    }
    setChildButtonAction("close_btn",
                         SafeCallback<void()>([](ClearAndFinishViewController& self) { self.dismissWithEvent(); }, *this));
}

void ClearAndFinishViewController::showRequirements(const std::string& titleToken, int32_t seconds, const Price* price)
{
    setChildVisible("in_progress", false);
    setChildVisible("requirements", true);
    View* requirements = panelNamed("requirements");
    setChildText(requirements, "label_task_name", localized(titleToken));
    setChildText(requirements, "label_time", formatDuration(seconds, kDurationPattern, true));

    int64_t cost = 0;
    int64_t shown = 0;
    const std::vector<Price::LootPrice> noMaterials;
    const std::vector<Price::LootPrice>& materials = price ? price->getLootItems() : noMaterials;
    VRN_ASSERT(materials.size() <= 1, "Too many materials required for debris clearing - UI only supports 1");
    ZOPlayer* player = ZOPlayer::local();
    if (materials.empty()) {
        const auto [type, amount] = price ? price->getWalletPrice().getFirstCurrencyType() : WalletPrice().getFirstCurrencyType();
        cost = amount;
        const int64_t owned = player ? player->getWallet().getAmount(type) : 0;
        shown = std::min(cost, owned);
        ZOCurrencies::instance().setCurrencyIcon(AugmentedNode::getChild<Sprite>(requirements, "currency_icon"), type);
    } else {
        const Price::LootPrice& material = materials.front();
        cost = material.amount;
        shown = player ? player->numMaterials(material.lootId) : 0;
        const LootItem* loot = LootFactory::instance().getConfig(material.lootId);
        if (requirements && loot && !loot->missionIcon.empty())
            setChildImage(requirements, "currency_icon", "invisible.png", loot->missionIcon, 0);
    }
    setChildText(requirements, "label_cost",
                 cost >= 1 ? formatWithThousandsSeparator(shown) + "/" + formatWithThousandsSeparator(cost) : costText(cost));
    if (requirements)
        setButtonCallbackIn(requirements, "cta_btn",
                            SafeCallback<void()>([](ClearAndFinishViewController& self) { self.onClear(); }, *this));
}

void ClearAndFinishViewController::showInProgress(const std::string& titleToken, int64_t cost,
                                                  const std::function<void()>& fastFinish)
{
    setChildVisible("in_progress", true);
    setChildVisible("requirements", false);
    View* panel = panelNamed("in_progress");
    setChildText(panel, "label_task_name", localized(titleToken));
    setChildText(panel, "label_cost", costText(cost));
    ZOCurrencies::instance().setCurrencyIcon(AugmentedNode::getChild<Sprite>(panel, "currency_icon"), "premium");
    setButtonCallback("button_fastFinish", fastFinish);
    refreshInProgress(0.0);
    if (!_view) return;

    FastFinishPanel::attachRefreshTimer(
        _view, SafeCallback<void(double)>(
                   [](ClearAndFinishViewController& self, double elapsed) { self.refreshInProgress(elapsed); }, *this));
    FastFinishPanel::placeBeside(_view, entity());
}

void ClearAndFinishViewController::refreshInProgress(double)
{
    Debris* shownEntity = entity();
    if (!shownEntity) return;
    const float remaining = static_cast<float>(shownEntity->clearTimer().getRemaining());
    View* panel = panelNamed("in_progress");
    setChildText(panel, "label_time", formatDuration(static_cast<int64_t>(std::ceil(remaining)), kDurationPattern, true));
    setChildText(panel, "label_cost", costText(shownEntity->fastFinishCost()));
    const float progress = static_cast<float>(shownEntity->clearTimer().getProgress());
    if (panel) AugmentedNode::getChild<ProgressLinear>(panel, "modal_fastfinish_fill")->setTargetPercent(progress * 100.0f);
    if (progress >= 1.0f) dismissWithEvent();
}

void ClearAndFinishViewController::onClear()
{
    if (m_teaser) {
        m_teaser->requestClear();
        dismissWithEvent();
        return;
    }
    if (!m_debris) return;
    std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player) return;
    ZOTrackingInfo tracking;
    tracking.m_object = "clearDebrisStart";
    tracking.m_taxonomy[1] = "explorations";
    tracking.m_taxonomy[2] = m_debris->getId();
    tracking.m_quantity = -1;
    player->attemptBuy(m_debris->clearPrice(), "ClearDebris", tracking,
                       SafeCallback<void(bool)>(
                           [](ClearAndFinishViewController& self, bool paid) {
                               if (!paid || !self.m_debris) return;
                               self.m_debris->beginClearing();
                               self.dismissWithEvent();
                           },
                           *this),
                       nullptr);
}

void ClearAndFinishViewController::onFastFinish()
{
    ZOSoundManager::instance().onEvent("ButtonTapped", std::string(kName) + ":FastFinish", std::string());
    if (Debris* shownEntity = entity()) shownEntity->offerDefaultFastFinish();
    dismissWithEvent();
}

void ClearAndFinishViewController::onDebrisEndedClear()
{
    // Gone whether shown or still waiting in the queue.
    const std::shared_ptr<IShareable> keep = weak_from_this().lock();
    ViewControllerManager& manager = ViewControllerManager::getInstance();
    manager.removeViewController(this);
    manager.removeOrDequeueViewController(this);
}

View* ClearAndFinishViewController::panelNamed(const char* name) const
{
    return _view ? AugmentedNode::findChild<View>(_view, name) : nullptr;
}

}  // namespace Vrn
