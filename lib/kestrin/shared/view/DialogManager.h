#pragma once
// The engine's dialog manager: answers goal, slide-show, featured-modal, promotion, connection
// and level notes with screens, offers the simple alert to the rest of the system and leaves
// the game's own screens to pure hooks. It keeps no stack or queue of its own: alerts are
// pushed on the view-controller manager, featured modals queued there. Owns the goal slide
// show and the started slide show; every subscription is bound to its lifetime and recorded
// under its address. Abstract; the game's subclass is the process's one instance.

#include <functional>
#include <memory>
#include <string>

#include "common/Lifetime.h"

namespace Vrn {

class Player;
class SlideShow;
class ViewController;
struct GoalStartedNote;
struct GoalComplete;
struct StartSlides;
struct ShowFeaturedModalNote;
struct PlayerLevelChangedNote;
namespace TimedPromo::Notification {
struct Activated;
}

class DialogManager {
public:
    DialogManager();
    virtual ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // Set-up: the eight base notes; reset (with the local player) subscribes everything again.
    virtual void subscribeNotes();
    virtual void reset(Player& player);

    // Note handlers.
    virtual void onGoalUpdate();
    virtual void onStartSlides(const StartSlides& note);
    virtual void onPlayerLevelChanged(const PlayerLevelChangedNote& note) = 0;
    virtual void onGoalStarted(const GoalStartedNote& note) = 0;
    virtual void onGoalsInitialized();
    virtual void onGoalComplete(const GoalComplete& note);
    virtual void onTimedPromoActivated(const TimedPromo::Notification::Activated& note);
    virtual void onRealtimeConnectionLost();

    // Slide shows.
    virtual void refreshGoalSlideShow();
    virtual void onButtonTapped(const std::string& buttonName);

    // The game's stores.
    virtual void showPremiumCurrency(const std::string& parameter) = 0;
    virtual void showRegularCurrency(const std::string& parameter) = 0;

    // Alerts and the end of the slide shows.
    virtual void showConfirmSell();
    virtual void closeSlideShows();
    virtual void onShowFeaturedModal(const ShowFeaturedModalNote& note);
    virtual void showGenericModal(const std::string& title, const std::string& text, std::function<void()> onClose,
                                  bool closeable);
    virtual void showPurchaseFailed();

    // The generic modal of the game interface (the engine's default without one).
    static std::shared_ptr<ViewController> createGenericModal(const std::string& title, const std::string& text,
                                                              std::function<void()> onClose, bool closeable);

    const Lifetime& lifetime() const { return _lifetime; }
    SlideShow* getGoalSlideShow() const { return _goalSlideShow; }
    SlideShow* getSlideShow() const { return _slideShow; }

private:
    void subscribeBaseNotes();
    // Ends the show held in the member, then deletes what the member holds afterwards.
    static void endAndDelete(SlideShow*& member);

    SlideShow* _goalSlideShow = nullptr;
    SlideShow* _slideShow = nullptr;
    Lifetime _lifetime;
};

}  // namespace Vrn
