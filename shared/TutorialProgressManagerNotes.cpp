// The tutorial progress manager's note wiring: the notes it always hears, those of a running
// group, and the tutorial events they become.

#include "TutorialProgressManager.h"

#include "GameNotes.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/Notif/NC.h"
#include "core/EngineNotes.h"
#include "deco/Actor.h"
#include "deco/Space.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/ViewLayerNotes.h"
#include "view/ViewNotes.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

using Manager = TutorialProgressManager;

// Replaces the manager's subscription to the note type, never doubling it.
template <class Note, class F>
void resubscribe(Manager& manager, F&& handler)
{
    Notif::Dispatcher<Note>::instance().removeLifetime(&manager);
    nc().subscribe<Note>(LifetimeCallback<void(const Note&)>(std::forward<F>(handler), manager));
}

}  // namespace

void TutorialProgressManager::subscribeInitial()
{
    nc().subscribe<LoadingScreenDismissedNote>(
        LifetimeCallback<void(const LoadingScreenDismissedNote&)>(
            [](Manager& self, const LoadingScreenDismissedNote&) { self.onLoadingScreenDismissed(); }, *this));
    nc().subscribe<StartTutorialNote>(
        LifetimeCallback<void(const StartTutorialNote&)>(&Manager::onStartTutorial, *this));
    nc().subscribe<PlayerLoaded>(LifetimeCallback<void(const PlayerLoaded&)>(&Manager::onPlayerLoaded, *this));
}

void TutorialProgressManager::subscribeForNotifications()
{
    installOverlay();
    resubscribe<PassTimeNote>(*this, &Manager::update);
    resubscribe<PreCenterCameraNote>(*this, &Manager::onPreCenterCamera);
    resubscribe<ButtonPressedNote>(*this, &Manager::onButtonPressed);
    resubscribe<SavedGame>(*this, &Manager::onSavedGame);
    resubscribe<ViewOpenedNote>(*this, &Manager::onViewOpened);
    resubscribe<ViewClosedNote>(*this, &Manager::onViewClosed);
    resubscribe<Space::ActorRemoved>(*this, [](Manager& self, const Space::ActorRemoved& note) {
        self.onActorRemovedId(note.actor ? note.actor->getId() : std::string());
    });
    resubscribe<Gacha::StartedOpenNote>(*this, &Manager::onGachaStartedOpen);
    resubscribe<Gacha::FinishedOpenNote>(*this,
                                         [](Manager& self, const Gacha::FinishedOpenNote&) { self.onGachaFinishedOpen(); });
    resubscribe<GameLayerChangedNote>(*this, &Manager::onGameLayerChanged);
    resubscribe<NuxDelay>(*this, [](Manager& self, const NuxDelay& note) { self.onNuxDelay(note.m_delay); });
}

void TutorialProgressManager::onPlayerLoaded(const PlayerLoaded& note)
{
    if (!note.player || note.player->isRemote()) return;
    // Heard once for the local player.
    Notif::Dispatcher<PlayerLoaded>::instance().removeLifetime(this);
    queueEvent("playerLoaded", std::string());
}

void TutorialProgressManager::onPreCenterCamera(const PreCenterCameraNote& note)
{
    if (!m_currentStep || !note.request) return;
    const JsonMap& camera = m_currentStep->m_camera;
    CenterCameraInfo& request = *note.request;
    if (camera.getType("position") == JsonValueType::Array) {
        const std::vector<float> point = camera.getFloatList("position");
        if (point.size() >= 2) request.offset = sg::Vec2(point[0], point[1]);
    }
    const auto isNumber = [&camera](const char* key) {
        const JsonValueType type = camera.getType(key);
        return type == JsonValueType::Integer || type == JsonValueType::Float;
    };
    if (isNumber("elevation")) request.elevation = camera.getFloatOr("elevation", request.elevation);
    if (isNumber("zoom")) request.zoom = camera.getFloatOr("zoom", request.zoom);
}

std::vector<std::string> TutorialProgressManager::namePathSuffixes(const AugmentedNode& node)
{
    // Inside out: the innermost name, then each outer name prefixed to the previous suffix.
    const std::vector<std::string> names = node.namePath();
    std::vector<std::string> suffixes;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        suffixes.push_back(suffixes.empty() ? *it : *it + "." + suffixes.back());
    return suffixes;
}

void TutorialProgressManager::onButtonPressed(const ButtonPressedNote& note)
{
    const AugmentedNode* button = note.m_button ? AugmentedNode::of(note.m_button.get()) : nullptr;
    if (!button) return;
    for (const std::string& path : namePathSuffixes(*button)) queueEvent("buttonPressed", path);
}

void TutorialProgressManager::onSavedGame(const SavedGame& note)
{
    if (note.success)
        queueEvent("savedGame", std::string());
    else if (note.throttled)
        queueEvent("savedGameThrottled", std::string());
}

void TutorialProgressManager::onViewOpened(const ViewOpenedNote& note)
{
    queueEvent("viewOpened", note.m_name);
}

void TutorialProgressManager::onViewClosed(const ViewClosedNote& note)
{
    queueEvent("viewClosed", note.m_name);
}

void TutorialProgressManager::onActorRemovedId(const std::string& entityId)
{
    queueEvent("actorRemoved", entityId);
}

void TutorialProgressManager::onGachaStartedOpen(const Gacha::StartedOpenNote& note)
{
    queueEvent("gachaStartedOpen", note.m_boxId);
}

void TutorialProgressManager::onGachaFinishedOpen()
{
    queueEvent("gachaFinishedOpen", std::string());
}

void TutorialProgressManager::onGameLayerChanged(const GameLayerChangedNote& note)
{
    sg::Director* director = sg::Director::getInstance();
    sg::Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (!scheduler) return;
    // A later frame's call; a second note while it waits keeps the first layer. The call is
    // cancelled by the destructor and also checks the manager is alive.
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime;
    const int32_t layer = note.layer;
    scheduler->scheduleCallback(
        [this, alive, layer](float) {
            if (alive.expired()) return;
            queueEvent("setGameLayer", layer == 0 ? "playspace" : "combat");
        },
        this, 0.0f, 0, 0.0f, false, "setGameLayer");
}

void TutorialProgressManager::onNuxDelay(float delay)
{
    m_delayedCallbacks.add(SafeCallback<void()>(
                               [](Manager&) {
                                   if (const std::shared_ptr<ZOPlayer> local = ZOPlayer::tryGetLocal())
                                       local->tutorialProgress().queueEvent("nuxDelay", std::string());
                               },
                               *this),
                           delay);
}

}  // namespace Vrn
