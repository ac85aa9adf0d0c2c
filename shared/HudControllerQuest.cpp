// The HUD's quest button and quest widget: the button's badges and icons, the order widget of the
// procedural slot in focus with its images fetched ahead, and the smart-finger timers that point
// the player at the button or at a character frame of the widget.

#include "HudController.h"

#include "ProceduralMissionStates.h"
#include "SlottableOrderWidget.h"
#include "SmartFingerRulesFactory.h"
#include "TutorialProgress.h"
#include "ZOPlayer.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/CountdownTimer.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "view/Button.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

constexpr int32_t kDownloadPriority = 6;
constexpr double kFingerTimerTick = 0.25;
const char* const kQuestButton = "hud_quest_button";

struct FingerTimer {
    int32_t key;
    SmartFingerType kind;
    bool persistent;
};
constexpr FingerTimer kStartActionPrompt{500200, SmartFingerKinds::StartActionPromptObj, false};
constexpr FingerTimer kPinnedBribe{500201, SmartFingerKinds::PinnedBribe, true};
constexpr FingerTimer kPinnedOrderPrompt{500202, SmartFingerKinds::PinnedOrderPromptObj, false};
constexpr FingerTimer kLastObjComplete{500203, SmartFingerKinds::LastObjComplete, false};
constexpr FingerTimer kOpenGame{500204, SmartFingerKinds::OpenGame, false};
constexpr FingerTimer kBribeStepComplete{500205, SmartFingerKinds::BribeStepComplete, true};

const FingerTimer& timerOf(int32_t key)
{
    static const FingerTimer all[] = {kStartActionPrompt, kPinnedBribe,  kPinnedOrderPrompt,
                                      kLastObjComplete,   kOpenGame,     kBribeStepComplete};
    for (const FingerTimer& timer : all)
        if (timer.key == key) return timer;
    return all[0];
}

}  // namespace

ProceduralMissionStates& HudController::missionStates() const
{
    return ProceduralMissionStates::of(m_player);
}

// --- the quest button ---

void HudController::updateOrderboardIcon()
{
    auto* button = AugmentedNode::findChild<Button>(getView(), kQuestButton);
    if (!button) return;
    for (const char* name : {"tvk_check", "swap_badge", "swap_icon", "back_icon", "swap_glow_icon"})
        setChildVisibleByName(button, name, false);

    const ProceduralMissionStates& states = missionStates();
    if (states.anySlotComplete()) {
        updateTutorialProgress("orderReady", std::string());
        setChildVisibleByName(button, "tvk_check", true);
    } else if (!states.idleCharacterCanWorkActiveSlot() && states.idleCharacterCanWorkAnySlot()) {
        setChildVisibleByName(button, "swap_badge", true);
        if (auto* icon = AugmentedNode::findChild<AugmentedNode>(button, "quests_icon")) {
            Sprite* swap = Sprite::create("tvk2p0_hud_btn_icon_ob.png", SpriteNewSize, {}, 2, "placeholder.png");
            swap->setAnchor(icon->asNode()->getAnchor());
            swap->setPositionFromVec2(icon->asNode()->getPositionRef());
            swap->setOpacity(0);
            swap->setUniformScale(3.0f);
            button->attachChild(swap);
            swap->runNodeAction(sg::Sequence::make(
                sg::Spawn::make(sg::FadeIn::make(0.4f), sg::ScaleTo::make(0.4f, 1.0f)), sg::RemoveSelf::make(true)));
        }
    }
    setChildVisibleByName(button, "quests_icon", true);
}

void HudController::onPinnedOrderChanged(const PinnedOrderChangedNote& note)
{
    updateOrderboardIcon();
    if (const ProceduralSlotInfo* slot = missionStates().getActiveSlotInfo()) {
        m_questFlag = note.flag;
        const auto [variant1, variant0] = slot->images();
        FileCacheManager& cache = FileCacheManager::getInstance();
        for (const std::string& image : {variant1, variant0})
            if (!image.empty() && cache.getFullPath(image).empty()) m_orderBoardIcons.insert(image);
        // Copied: a download that completes at once changes the set.
        const std::set<std::string> pending = m_orderBoardIcons;
        for (const std::string& image : pending)
            Download::enqueue(AssetDescriptor(image, 0, 0),
                              Download::Callback([](HudController& self, const Download::Result& result) {
                                  self.onOrderBoardImageArrived(result);
                              },
                                                 *this),
                              kDownloadPriority);
    }
    refreshOrderWidget();
}

void HudController::onOrderBoardImageArrived(const Download::Result& result)
{
    if (result.fileName) m_orderBoardIcons.erase(*result.fileName);
    refreshOrderWidget();
}

void HudController::refreshOrderWidget()
{
    if (!m_orderBoardIcons.empty() || !m_orderBoardWidget) return;
    if (const ProceduralSlotInfo* slot = missionStates().getActiveSlotInfo()) {
        if (slot->holdsGoal()) {
            m_orderBoardWidget->expand(false, m_questFlag);
            m_orderBoardWidget->applyStyle(0);
        } else {
            m_orderBoardWidget->refreshView();
            m_orderBoardWidget->applyStyle(2);
        }
    } else {
        m_orderBoardWidget->clear();
    }
}

void HudController::setUpQuestWidget()
{
    if (m_orderBoardWidget) m_orderBoardWidget->detachFromParentWithCleanup(true);
    m_orderBoardWidget = SlottableOrder::Widget::create(missionStates());
    m_questWidget = AugmentedNode::findChild<View>(getView(), "hud_quest_widget");
    if (View* slot = AugmentedNode::findChild<View>(m_questWidget, "orderboard_view"))
        slot->attachChild(m_orderBoardWidget.get());
    onPinnedOrderChanged(PinnedOrderChangedNote{false});
    OrderboardModal::preload();
}

void HudController::expandOrderWidget()
{
    if (m_orderBoardWidget && missionStates().getActiveSlotInfo()) m_orderBoardWidget->expand(true, false);
}

void HudController::collapseOrderWidget()
{
    if (m_orderBoardWidget && missionStates().getActiveSlotInfo()) m_orderBoardWidget->collapse();
}

void HudController::orderWidgetAction(int32_t action)
{
    if (m_orderBoardWidget) m_orderBoardWidget->performAction(action);
}

// --- smart fingers ---

void HudController::startSmartFinger(int32_t key)
{
    const FingerTimer& timer = timerOf(key);
    const SmartFingerRules* rules = SmartFingerRulesFactory::instance().rulesForType(timer.kind);
    if (!rules || m_smartFingerRules[key]) return;
    const std::weak_ptr<Lifetime::tag> alive = lifetimeToken(*this);
    CountdownTimer* countdown = CountdownTimer::create(
        [this, alive, key](double progress) {
            if (progress >= 1.0 && alive.lock()) onSmartFingerExpired(key);
        },
        kFingerTimerTick);
    countdown->setTag(key);
    m_smartFingerRules[key] = countdown;
    getView()->attachChild(countdown);
    countdown->start(rules->m_delay, rules->m_delay);
}

void HudController::onCharActionStartedSmartFinger()
{
    startSmartFinger(kStartActionPrompt.key);
    startSmartFinger(kPinnedBribe.key);
}

void HudController::onPinnedOrderJustCompleted()
{
    startSmartFinger(kLastObjComplete.key);
}

void HudController::onBribeObjectiveSatisfied()
{
    startSmartFinger(kBribeStepComplete.key);
}

void HudController::onOrderboardModalClosed()
{
    startSmartFinger(kPinnedOrderPrompt.key);
}

void HudController::startOpenGameFinger()
{
    startSmartFinger(kOpenGame.key);
}

bool HudController::pointFingerAtFrame(int32_t index, bool persistent)
{
    auto* frame = AugmentedNode::findChild<AugmentedNode>(m_orderBoardWidget.get(),
                                                          "character_frame_" + std::to_string(index));
    if (!frame) return false;
    createTapFingerOnNode(frame->asNode(), persistent, sg::Vec2(0.0f, 0.0f), 1.0f);
    return true;
}

void HudController::pointFingerAtQuestButton()
{
    if (auto* button = AugmentedNode::findChild<Button>(getView(), kQuestButton)) createTapFingerOnNode(button, false, sg::Vec2(0.0f, 0.0f), 1.0f);
}

void HudController::onSmartFingerExpired(int32_t key)
{
    const FingerTimer& timer = timerOf(key);
    const ProceduralMissionStates& states = missionStates();
    const ProceduralSlotInfo* slot = states.getActiveSlotInfo();
    SmartFingerRulesFactory& rules = SmartFingerRulesFactory::instance();
    const auto allowed = [&] { return rules.shouldShowFinger(timer.kind); };

    switch (key) {
    case kStartActionPrompt.key: {
        if (!slot || !slot->holdsMission() || !allowed()) return;
        const int32_t ready = states.firstReadyObjectiveOfActiveSlot();
        if (ready < 0) {
            // The timer stays; the button points at the slot that is ready.
            if (states.anySlotHasReadyObjective()) pointFingerAtQuestButton();
            return;
        }
        pointFingerAtFrame(ready + 1, false);
        break;
    }
    case kPinnedBribe.key:
        if (slot && slot->holdsGoal() && slot->goalHasId() && allowed() && states.bribeStepWorkable() &&
            states.activeGoalObjectiveCount() > 1)
            pointFingerAtFrame(2, true);
        break;
    case kPinnedOrderPrompt.key:
        if (allowed()) {
            const int32_t ready = states.firstReadyObjectiveOfActiveSlot();
            if (ready >= 0) pointFingerAtFrame(ready + 1, false);
            else if (states.anySlotHasReadyObjective()) pointFingerAtQuestButton();
        }
        break;
    case kLastObjComplete.key:
        if (allowed()) pointFingerAtQuestButton();
        break;
    case kOpenGame.key:
        if (states.anySlotHasReadyObjective() && allowed()) pointFingerAtQuestButton();
        break;
    case kBribeStepComplete.key:
        if (slot && slot->holdsGoal() && slot->goalHasId() && allowed()) pointFingerAtFrame(2, true);
        break;
    default:
        return;
    }
    finishSmartFinger(key, timer.persistent);
}

void HudController::finishSmartFinger(int32_t key, bool keep)
{
    CountdownTimer*& timer = m_smartFingerRules[key];
    if (!timer) return;
    timer->stop();
    if (keep) return;
    timer->detachFromParentWithCleanup(true);
    timer = nullptr;
}

void HudController::cancelBribeFingers()
{
    if (!ViewControllerManager::getInstance().getTopViewController() || fingers().empty()) return;
    for (int32_t key : {kPinnedBribe.key, kBribeStepComplete.key}) {
        CountdownTimer*& timer = m_smartFingerRules[key];
        if (!timer) continue;
        removeAllFingers();
        timer->stop();
        timer->detachFromParentWithCleanup(true);
        timer = nullptr;
    }
}

void HudController::stopSmartFingerTimers()
{
    for (auto& [key, timer] : m_smartFingerRules) {
        if (!timer) continue;
        timer->stop();
        timer->detachFromParentWithCleanup(true);
        timer = nullptr;
    }
}

}  // namespace Vrn
