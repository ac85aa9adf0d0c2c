#include "ZOLoadingViewController.h"

#include "GameNotes.h"
#include "TipsRegistry.h"
#include "ZOPlayArea.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "common/UrlTemplate.h"
#include "core/AliasStore.h"
#include "core/CountdownTimer.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/UserDefaults.h"
#include "deco/DecoGameInterface.h"
#include "view/AugmentedNode.h"
#include "view/FontFace.h"
#include "view/Label.h"
#include "view/View.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// The current play area is the campus.
bool campusIsCurrent()
{
    if (!GameInterface::hasInstance()) return false;
    auto* game = dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance());
    if (!game || !game->hasPlayArea()) return false;
    return dynamic_cast<ZOPlayArea*>(game->getPlayArea()) != nullptr;
}

}  // namespace

ZOLoadingViewController::ZOLoadingViewController()
{
    nc().subscribe<TipsLoadedNote>(LifetimeCallback<void(const TipsLoadedNote&)>(
        [this](Lifetime&, const TipsLoadedNote&) { onTipsLoaded(); }, m_tipsLifetime));
}

ZOLoadingViewController::~ZOLoadingViewController()
{
    m_tipsLifetime.release();
    stopTipTimer();
}

void ZOLoadingViewController::viewDidAppear()
{
    stopTipTimer();
    LoadingViewController::viewDidAppear();
}

void ZOLoadingViewController::onViewLoaded()
{
    LoadingViewController::onViewLoaded();

    std::string buildInfo;
    if (FileCacheManager::getInstance().readFile(buildInfo, kBuildInfoFile)) {
        const std::string revision = JsonMap(buildInfo).getStringOr("BuildRevision", "");
        VRN_LOG_INFO("BuildRevision: %s", revision.c_str());
        AugmentedNode::getChild<Label>(_view, "commit_label")->setText(revision);
    } else {
        setChildVisible("commit_label", false);
    }

    const JsonMap device =
        UrlTemplate::clientSources().deviceInfo ? UrlTemplate::clientSources().deviceInfo() : JsonMap();
    const std::string deviceId = device.getStringOr("device_id", "");
    const std::string communityId = UserDefaults::getString(kCommunityIdKey, "");
    AugmentedNode::getChild<Label>(_view, "community_id_label")->setText(communityId.empty() ? deviceId : communityId);
}

void ZOLoadingViewController::viewDidDisappear()
{
    stopTipTimer();
    m_allTips.clear();
    m_deck.clear();
    clearTipsRegistry(tipsRegistry());
    if (campusIsCurrent()) nc().post(LoadingScreenDismissedNote{});
    LoadingViewController::viewDidDisappear();
}

void ZOLoadingViewController::onLoadingBegin()
{
    const auto& serverEnvironment = engineServices().serverEnvironment;
    const std::string environment =
        serverEnvironment ? serverEnvironment() : Identity::AliasStore::getInstance().getEnv();
    if (environment == "prod" || !_view) return;
    scene_ptr<Label> label = Label::create("environment: " + environment, kDefaultFontFace, kEnvironmentFontSize, 0);
    if (!label) return;
    label->setFontColor(sg::Color3B(255, 255, 255));
    label->setShadowColor(sg::Color3B(150, 150, 150));
    label->setShadowOffset(sg::Vec2(1.0f, -2.0f));
    label->setAnchor(sg::Vec2(1.0f, 1.0f));
    label->setPositionFromVec2(
        sg::Vec2(_view->getBoundsWidth(), _view->getBoundsHeight() - kEnvironmentTopMargin));
    _view->attachChild(label.get());
}

void ZOLoadingViewController::onTipsLoaded()
{
    m_allTips = findTipSet(tipsRegistry(), kTipSetName).tips;
    showNextTip();
}

void ZOLoadingViewController::showNextTip()
{
    stopTipTimer();
    if (m_deck.empty()) m_deck = m_allTips;
    if (m_deck.empty() || !_view) return;

    const std::size_t index = std::size_t(randomInt(0, int32_t(m_deck.size()) - 1));
    const ZOTip tip = m_deck[index];
    setChildText("tip_label", tip.text);
    m_deck.erase(m_deck.begin() + std::ptrdiff_t(index));

    const double seconds = double(tip.duration);
    const std::weak_ptr<Lifetime::tag> alive = m_tipsLifetime.token();
    m_tipTimer = CountdownTimer::create(
        [this, alive](double progress) {
            // The tip's time is up.
            if (progress >= 1.0 && alive.lock()) showNextTip();
        },
        seconds);
    if (!m_tipTimer) return;
    _view->attachChild(m_tipTimer);
    m_tipTimer->start(seconds, seconds);
}

void ZOLoadingViewController::stopTipTimer()
{
    if (!m_tipTimer) return;
    m_tipTimer->stop();
    // The timer may be the caller: it stays alive until the next one is retired.
    m_retiredTimer = m_tipTimer;
    m_tipTimer->detachFromParentWithCleanup(true);
    m_tipTimer = nullptr;
}

}  // namespace Vrn
