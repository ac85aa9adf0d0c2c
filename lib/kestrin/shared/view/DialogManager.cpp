#include "view/DialogManager.h"

#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "2d/Node.h"
#include "core/GameInterface.h"
#include "model/FeaturedModalManager.h"
#include "model/Goal.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/Objective.h"
#include "model/Player.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "view/DialogNotes.h"
#include "view/SlideShow.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Featured modals are screens once the view layer's factory built them.
void queueFeaturedModal(const std::shared_ptr<FeaturedModalModel>& modal)
{
    if (!modal) return;
    std::shared_ptr<ViewController> screen = std::dynamic_pointer_cast<ViewController>(modal);
    if (!screen) {
        VRN_LOG_ERROR("Featured modal %s is not a screen", modal->getModalId().c_str());
        return;
    }
    ViewControllerManager::getInstance().queueViewController(std::move(screen), false);
}

}  // namespace

DialogManager::DialogManager()
{
    DialogManager::subscribeNotes();
}

DialogManager::~DialogManager()
{
    closeSlideShows();
    _lifetime.release();
}

void DialogManager::subscribeNotes()
{
    subscribeBaseNotes();
}

void DialogManager::subscribeBaseNotes()
{
    Notif::NC<Notif::Generic>& nc = centre();
    nc.subscribe<GoalStartedNote>(
        LifetimeCallback<void(const GoalStartedNote&)>(&DialogManager::onGoalStarted, *this));
    nc.subscribe<GoalsInitialized>(LifetimeCallback<void()>(&DialogManager::onGoalsInitialized, *this));
    nc.subscribe<GoalComplete>(LifetimeCallback<void(const GoalComplete&)>(&DialogManager::onGoalComplete, *this));
    nc.subscribe<GoalUpdate>(LifetimeCallback<void()>(&DialogManager::onGoalUpdate, *this));
    nc.subscribe<StartSlides>(LifetimeCallback<void(const StartSlides&)>(&DialogManager::onStartSlides, *this));
    nc.subscribe<ShowFeaturedModalNote>(
        LifetimeCallback<void(const ShowFeaturedModalNote&)>(&DialogManager::onShowFeaturedModal, *this));
    nc.subscribe<TimedPromo::Notification::Activated>(
        LifetimeCallback<void(const TimedPromo::Notification::Activated&)>(&DialogManager::onTimedPromoActivated,
                                                                            *this));
    nc.subscribe<RealtimeConnectionLost>(
        LifetimeCallback<void()>(&DialogManager::onRealtimeConnectionLost, *this));
}

void DialogManager::reset(Player&)
{
    centre().unsubscribe(this);
    subscribeNotes();
    centre().subscribe<PlayerLevelChangedNote>(
        LifetimeCallback<void(const PlayerLevelChangedNote&)>(&DialogManager::onPlayerLevelChanged, *this));
    onGoalUpdate();
}

void DialogManager::onGoalUpdate()
{
    refreshGoalSlideShow();
}

void DialogManager::onGoalsInitialized()
{
    onGoalUpdate();
}

void DialogManager::endAndDelete(SlideShow*& member)
{
    if (!member) return;
    member->end();
    // Ending may already have led back here: delete only what the member holds now.
    SlideShow* show = member;
    member = nullptr;
    delete show;
}

void DialogManager::refreshGoalSlideShow()
{
    std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) return;
    if (!EngineController::getInstance().areNeededFilesDownloaded()) return;
    endAndDelete(_goalSlideShow);

    GoalProgressManager* goals = player->getGoalProgressManager();
    Objective* objective = goals ? goals->getCurrentObjective() : nullptr;
    if (!objective) return;
    const std::string slideShowId = objective->getSlideShow();
    if (slideShowId.empty()) return;

    auto* show = new SlideShow(slideShowId, nullptr);
    show->goToSlide(SlideShow::topJsonName());
    _goalSlideShow = show;
}

void DialogManager::onGoalComplete(const GoalComplete& note)
{
    endAndDelete(_goalSlideShow);
    static const std::string none;
    centre().post(StartSlides{note.goal ? note.goal->getSlideShow() : none});
}

void DialogManager::onStartSlides(const StartSlides& note)
{
    endAndDelete(_slideShow);
    if (note.slideShowId.empty()) return;
    _slideShow = new SlideShow(note.slideShowId, nullptr);
    _slideShow->start();
}

void DialogManager::onShowFeaturedModal(const ShowFeaturedModalNote& note)
{
    if (note.modalId.empty()) return;
    queueFeaturedModal(FeaturedModalManager::getInstance().modalForId(note.modalId));
}

void DialogManager::onTimedPromoActivated(const TimedPromo::Notification::Activated& note)
{
    queueFeaturedModal(FeaturedModalManager::getInstance().modalForTimedPromo(note.promoId));
}

void DialogManager::onRealtimeConnectionLost()
{
    LocalDataManager& text = LocalDataManager::getInstance();
    std::shared_ptr<ViewController> alert = createGenericModal(
        text.localize("ENGINE_CONNECTION_LOST_TITLE"), text.localize("ENGINE_REALTIME_CONNECTION_LOST"), nullptr, true);
    if (alert) ViewControllerManager::getInstance().pushViewController(std::move(alert), false);
}

void DialogManager::closeSlideShows()
{
    endAndDelete(_goalSlideShow);
    endAndDelete(_slideShow);
}

void DialogManager::onButtonTapped(const std::string& buttonName)
{
    if (_goalSlideShow) _goalSlideShow->onButtonTapped(buttonName);
}

void DialogManager::showConfirmSell()
{
    std::shared_ptr<ViewController> alert = createGenericModal("Confirm Sell", "Override in subclass", nullptr, true);
    if (alert) ViewControllerManager::getInstance().pushViewController(std::move(alert), false);
}

void DialogManager::showGenericModal(const std::string& title, const std::string& text,
                                     std::function<void()> onClose, bool closeable)
{
    std::shared_ptr<ViewController> alert = createGenericModal(title, text, std::move(onClose), closeable);
    if (alert) ViewControllerManager::getInstance().pushViewController(std::move(alert), false);
}

void DialogManager::showPurchaseFailed()
{
    showGenericModal("Purchase Failed", "Please try again later", nullptr, true);
}

std::shared_ptr<ViewController> DialogManager::createGenericModal(const std::string& title, const std::string& text,
                                                                  std::function<void()> onClose, bool closeable)
{
    std::shared_ptr<ViewController> modal;
    if (GameInterface::hasInstance()) {
        modal = GameInterface::getInstance().createGenericModal(title, text, std::move(onClose), closeable ? 1 : 0,
                                                                "", 0);
    } else if (const auto& make = engineServices().createGenericModal) {
        modal = make(title, text, std::move(onClose), closeable ? 1 : 0, "", 0);
    }
    if (!modal) VRN_LOG_ERROR("No generic modal for the alert '%s'", title.c_str());
    return modal;
}

}  // namespace Vrn
