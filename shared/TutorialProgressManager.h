#pragma once
// Runs the scripted tutorial of one game player: holds the running step, queues the game events
// reported while it runs and matches them against the step's triggers, runs the step's actions,
// moves along the step chain, records finished groups (and closes the other variants when a main
// tutorial finishes), keeps the tutorial overlay above every screen while a group runs, answers
// what the player may touch, and saves and restores its state. Owned by its ZOPlayer; main
// thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DelayedCallbackQueue.h"
#include "common/Lifetime.h"

namespace KestrinMessages {
class TutorialProgress;
}

namespace Vrn {

class AugmentedNode;
class ViewController;
class ZOPlayer;
struct ButtonPressedNote;
struct FingerInfo;
struct GameLayerChangedNote;
struct PassTimeNote;
struct PlayerLoaded;
struct PreCenterCameraNote;
struct SavedGame;
struct StartTutorialNote;
struct TutorialStep;
struct ViewClosedNote;
struct ViewOpenedNote;
namespace Gacha {
struct StartedOpenNote;
}

class TutorialProgressManager {
public:
    using Event = std::pair<std::string, std::string>;
    // A finger of the current step shown on a timer: the finger and the seconds left.
    using FingerTimer = std::pair<const FingerInfo*, double>;
    // Makes the overlay installed above every screen while a group runs.
    using OverlayMaker = std::function<std::shared_ptr<ViewController>()>;
    // Tells the outside attribution and analytics services that a main tutorial (the group)
    // finished for the local player.
    using FinishedReporter = std::function<void(const std::string& group)>;

    // The owner answers the battle, remote and player-id questions; null in bare use.
    explicit TutorialProgressManager(ZOPlayer* owner = nullptr);
    ~TutorialProgressManager();
    TutorialProgressManager(const TutorialProgressManager&) = delete;
    TutorialProgressManager& operator=(const TutorialProgressManager&) = delete;

    // Hooks the layers above fill at start-up
    static void setOverlayMaker(OverlayMaker maker);
    static void setFinishedReporter(FinishedReporter reporter);

    // Save and load
    // Restores the completed groups and a resumable step (entered when the loading screen is
    // dismissed). A saved step that is gone, may not be resumed or whose load chain loops or
    // breaks is dropped and counted; the completed groups are kept.
    void load(const KestrinMessages::TutorialProgress& message);
    void save(KestrinMessages::TutorialProgress& message) const;
    // Saved steps dropped by load since construction.
    std::size_t droppedSavedSteps() const { return m_droppedSavedSteps; }

    // Events and time
    // Ignored without a current step; evaluated at once when the step evaluates immediately.
    void queueEvent(const std::string& message, const std::string& parameter);
    void update(const PassTimeNote& note);

    // Running the chain
    void onStartTutorial(const StartTutorialNote& note);
    void startStep(const std::string& id);
    void enterStep();
    void completeStep();
    void finishGroup(const TutorialStep& step);
    // Installs a new overlay and (re)subscribes the notes of a running group, never twice.
    void subscribeForNotifications();
    void onLoadingScreenDismissed();
    void onGameLayerChanged(const GameLayerChangedNote& note);

    // Input gating (kinds are TutorialInputKind values)
    bool isInteractionAllowed(int32_t kind, const std::string& id) const;
    // Runs the step's tap action for the id; false when none matches.
    bool runTapAction(const std::string& id) const;
    // False when a tap action took the tap over, else isInteractionAllowed.
    bool isTapAllowed(int32_t kind, const std::string& id) const;
    bool isTouchAllowed(const AugmentedNode& node) const;

    // Progress queries
    bool isStepActive() const { return m_currentStep != nullptr; }
    bool canSave() const;
    bool isGroupCompleted(const std::string& group) const { return m_completedGroups.count(group) > 0; }
    bool isStepComplete(const std::string& stepId) const;
    bool hasCompletedMainTutorial() const;
    bool hasCompletedVariant() const;

    // State
    const TutorialStep* currentStep() const { return m_currentStep.get(); }
    const std::set<std::string>& completedGroups() const { return m_completedGroups; }
    const std::vector<Event>& pendingEvents() const { return m_pendingEvents; }
    const std::vector<FingerTimer>& fingerTimers() const { return m_fingerTimers; }
    double stepTime() const { return m_stepTime; }
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

    // The variants of the main tutorial: key group -> all groups of the variant, key last.
    static const std::map<std::string, std::vector<std::string>>& variantGroups();
    // The named-node path of a node, innermost first: its own name (or that of its nearest
    // named ancestor), then each named ancestor in front, joined by points.
    static std::vector<std::string> namePathSuffixes(const AugmentedNode& node);

private:
    // Note handlers
    void subscribeInitial();
    void onPlayerLoaded(const PlayerLoaded& note);
    void onPreCenterCamera(const PreCenterCameraNote& note);
    void onButtonPressed(const ButtonPressedNote& note);
    void onSavedGame(const SavedGame& note);
    void onViewOpened(const ViewOpenedNote& note);
    void onViewClosed(const ViewClosedNote& note);
    void onGachaStartedOpen(const Gacha::StartedOpenNote& note);
    void onGachaFinishedOpen();
    void onActorRemovedId(const std::string& entityId);
    void onNuxDelay(float delay);

    // Steps
    void placeCamera(const TutorialStep& step);
    void handleEvent(const Event& event, double previousTime);
    void advanceFingerTimers(double dt);
    // Drops a saved step that cannot be resumed.
    void dropSavedStep();
    void installOverlay();
    void clearOverlay();
    bool inBattle() const;

    ZOPlayer* m_owner = nullptr;
    std::vector<Event> m_pendingEvents;
    std::shared_ptr<const TutorialStep> m_currentStep;
    DelayedCallbackQueue m_delayedCallbacks;
    std::set<std::string> m_completedGroups;
    std::vector<FingerTimer> m_fingerTimers;
    double m_stepTime = 0.0;
    std::size_t m_droppedSavedSteps = 0;
    bool m_advancingCallbacks = false;
    std::shared_ptr<Lifetime::tag> m_lifetime;
};

}  // namespace Vrn
