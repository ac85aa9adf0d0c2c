// The HUD's event part: the event HUD embedded in the standard layout or making up the whole
// layout, its elements and floater targets, the event hub button's content and refresh hooks,
// and the reactions to an event's start and end.

#include "HudController.h"

#include <cmath>

#include "DialogNotes.h"
#include "DooberManager.h"
#include "HudFloaterTargets.h"
#include "NumberFormat.h"
#include "Predicate.h"
#include "ZOCurrencies.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "common/Notif/NC.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/View.h"

namespace Vrn {

namespace {

const char* const kEventHudLoader = "event_hud_loader";
const char* const kEventHubButton = "event_hub_button";

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// The player's event level: the whole part as the level, the rest as the progress through it.
std::optional<double> eventLevelOf(const ZOPlayer* player)
{
    return player ? player->getEventLevel() : std::nullopt;
}

}  // namespace

const ZOEvent* HudController::currentEvent() const
{
    return m_player ? m_player->eventManager().currentEvent() : nullptr;
}

const std::string& HudController::eventCurrencyFloaterTarget() const
{
    return HudFloaterTargets::eventCurrency();
}

const std::string& HudController::eventXpFloaterTarget() const
{
    return HudFloaterTargets::eventXp();
}

void HudController::setUpEventHud()
{
    const ZOEvent* event = currentEvent();
    if (!event) return;
    if (m_hudKind == 1) loadEmbeddedEventHud();
    else if (m_hudKind == 2) initEventHud(m_hudView, *event);
}

void HudController::loadEmbeddedEventHud()
{
    const ZOEvent* event = currentEvent();
    if (!event || !m_hudView) return;
    View* loader = AugmentedNode::findChild<View>(m_hudView, kEventHudLoader);
    if (!loader) return;
    // A new event HUD replaces what an earlier load left in the loader.
    if (!loader->getChildNodesConst().empty()) resetEventHud();
    loader->cancelAsyncResponders();
    loader->removeAllChildNodesWithCleanup(true);
    loader->loadJsonFileExcluding(event->m_eventHudJson, {kAutoHidden},
                                  SafeCallback<void()>(
                                      [loader](HudController& self) {
                                          // The load names the element after the file.
                                          loader->setAugmentedName(kEventHudLoader);
                                          if (const ZOEvent* current = self.currentEvent())
                                              self.initEventHud(loader, *current);
                                      },
                                      *this));
}

void HudController::initEventHud(View* view, const ZOEvent& event)
{
    if (!view) return;
    m_eventCurrencyLabel = AugmentedNode::findChild<Label>(view, "label_event_currency");
    if (m_eventCurrencyLabel) {
        int64_t shown = m_player ? m_player->getWallet().getAmount(ZOCurrencies::kEvent) : 0;
        if (m_player && m_player->dooberManager())
            shown -= m_player->dooberManager()->pendingAmount(DooberSpaceType::Campus, ZOCurrencies::kEvent);
        m_shownEventCurrency = shown;
        m_eventCurrencyLabel->setText(formatWithThousandsSeparator(uint64_t(std::max<int64_t>(shown, 0))));
    }
    ViewController::setChildButtonAction(view, kEventHubButton, [this, alive = std::weak_ptr<Lifetime::tag>(
                                                                         lifetimeToken(*this))] {
        if (alive.lock()) onEventHubTapped();
    });
    m_eventLeft = AugmentedNode::findChild<View>(view, "event_left");
    m_eventRight = AugmentedNode::findChild<View>(view, "event_right");
    m_eventTop = AugmentedNode::findChild<View>(view, "event_top");
    m_eventBottom = AugmentedNode::findChild<View>(view, "event_bottom");
    HudFloaterTargets::redirectToEventHud();
    refreshEventHubButton(std::string());
    hookEventHubRefresh(event);
}

void HudController::refreshEventHubButton(const std::string& /*messageName*/)
{
    const ZOEvent* event = currentEvent();
    if (!event) return;
    std::string layout;
    for (const ZOEvent::HudButton& button : event->m_hudButtons) {
        if (Predicate{button.predicate, false}.evaluate()) {
            layout = button.layout;
            break;
        }
    }
    auto* hubButton = AugmentedNode::getChild<Button>(m_hudView, kEventHubButton);

    // The new content replaces the earlier one: stacked old content would keep taking touches.
    dropEventHubContent();
    View* content = View::create();
    m_eventHubContent = content;
    hubButton->attachChild(content);
    if (layout.empty()) return;
    content->loadJsonFile(layout, nullptr, SafeCallback<void()>(
                                               [content](HudController& self) {
                                                   if (self.m_eventHubContent.get() != content) return;
                                                   self.m_eventXpIcon =
                                                       AugmentedNode::findChild<AugmentedNode>(content, "event_xp_icon");
                                                   self.m_eventXpBar =
                                                       AugmentedNode::findChild<ProgressLinear>(content, "event_xp_bar_fill");
                                                   self.m_eventLevelLabel =
                                                       AugmentedNode::findChild<Label>(content, "label_event_level");
                                                   self.onEventLevelChanged();
                                                   self.refreshEventXpBar(false);
                                               },
                                               *this));
}

void HudController::dropEventHubContent()
{
    m_eventXpIcon = nullptr;
    m_eventXpBar = nullptr;
    m_eventLevelLabel = nullptr;
    if (!m_eventHubContent) return;
    m_eventHubContent->cancelAsyncResponders();
    m_eventHubContent->detachFromParentWithCleanup(true);
    m_eventHubContent = nullptr;
}

void HudController::hookEventHubRefresh(const ZOEvent& event)
{
    nc().removeTypeHooks(this);
    if (event.m_predicateEvalMessage.empty()) return;
    const std::set<std::string> names(event.m_predicateEvalMessage.begin(), event.m_predicateEvalMessage.end());
    nc().addTypeHook(names, Notif::NC<Notif::Generic>::TypeHookCallback(
                                [](HudController& self, const std::string& name) { self.refreshEventHubButton(name); },
                                *this));
}

void HudController::unloadEventHud()
{
    View* loader = m_hudView ? AugmentedNode::findChild<View>(m_hudView, kEventHudLoader) : nullptr;
    if (!loader) return;
    loader->cancelAsyncResponders();
    if (loader->getChildNodesConst().empty()) return;
    resetEventHud();
    // The embedded content goes with the event.
    loader->removeAllChildNodesWithCleanup(true);
}

void HudController::resetEventHud()
{
    nc().removeTypeHooks(this);
    dropEventHubContent();
    m_eventCurrencyLabel = nullptr;
    m_eventLeft = nullptr;
    m_eventRight = nullptr;
    m_eventTop = nullptr;
    m_eventBottom = nullptr;
    HudFloaterTargets::restoreStandard();
}

void HudController::onEventHubTapped()
{
    const ZOEvent* event = currentEvent();
    ZOTrackingInfo tracking;
    tracking.m_name = "action";
    tracking.m_object = "eventHub";
    tracking.m_names[0] = event ? event->m_eventId : std::string();
    ZOTracking::instance().trackEvent(tracking);
    nc().post(ShowEventHubNote{std::string(), std::string()});
}

void HudController::onStartEvent()
{
    loadHudView(true);
}

void HudController::onEventEnded()
{
    if (m_hudKind == 2) {
        resetEventHud();
        if (View* root = getView()) root->stopAllActionsWithTag(kIdleTickTag);
        loadHudView(false);
    } else if (m_hudKind == 1) {
        unloadEventHud();
    }
}

void HudController::refreshEventXpBar(bool animate)
{
    if (!m_eventXpBar) return;
    const std::optional<double> level = eventLevelOf(m_player);
    const double progress = level ? *level - std::floor(*level) : 0.0;
    m_eventXpBar->setPercentage(float(progress * 100.0), animate, animate, animate ? 0.5f : 0.0f);
}

void HudController::onEventXpChanged()
{
    refreshEventXpBar(true);
}

void HudController::onEventLevelChanged()
{
    if (!m_eventLevelLabel) return;
    const std::optional<double> level = eventLevelOf(m_player);
    m_eventLevelLabel->setText(std::to_string(level ? int64_t(std::floor(*level)) : 0));
}

}  // namespace Vrn
