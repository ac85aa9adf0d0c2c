// Goal, quest and order actions: start goals, show quest screens and quest dialogue, steer the
// HUD's order widget and the focused procedural slot, lock the order board, and trigger timed
// promotions and featured modals.

#include <memory>
#include <string>

#include "Campus.h"
#include "Character.h"
#include "DialogNotes.h"
#include "HudController.h"
#include "ProceduralMissionStates.h"
#include "SlottableOrderWidget.h"
#include "ZOActions.h"
#include "ZODialogManagerModals.h"
#include "ZOGoalProgressManager.h"
#include "ZOPlayer.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "model/FeaturedModalManager.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "view/ViewControllerManager.h"

namespace Vrn::ZOActions {

namespace {

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

Goal& requireGoal(const std::string& id)
{
    Goal* goal = id.empty() ? nullptr : GoalManager::getInstance().findGoal(id);
    if (!goal) VRN_FAIL("Goal does not exist for id '%s'", id.c_str());
    return *goal;
}

ZOPlayer& player()
{
    return *ZOPlayer::local();
}

ZOGoalProgressManager& goals()
{
    return static_cast<ZOGoalProgressManager&>(*player().getGoalProgressManager());
}

ProceduralMissionStates& missions()
{
    return ProceduralMissionStates::of(&player());
}

constexpr ProceduralMissionStates::Slot kNoSlot{-1, -1};

void forceStartGoal(const std::string& id)
{
    Goal& goal = requireGoal(id);
    ZOGoalProgressManager& manager = goals();
    manager.startGoal(&goal);
    if (manager.getGoalProgress(&goal)) manager.showGoalCharacterDialog(&goal, nullptr);
}

void showQuestManager(const std::string& category)
{
    // At once on top, ahead of any queued screen.
    ViewControllerManager::getInstance().pushViewController(detail::pendingScreen("Vrn::QuestManagerVC", category));
}

void doQuestIntro(const std::string& id)
{
    const std::shared_ptr<Character> character = player().currentCampus().findCharacterById(id);
    if (character && character->pendingGoal()) character->playQuestIntro();
}

void markGoalViewed(const std::string& id)
{
    Goal* goal = GoalManager::getInstance().findGoal(id);
    ZOGoalProgressManager& manager = goals();
    const bool viewedBefore = goal && manager.isGoalViewed(goal);
    if (goal) manager.markGoalViewed(goal);
    manager.refreshGoals();
    const ProceduralMissionStates::Slot slot = missions().findGoalSlot(id);
    missions().setActiveSlot(slot.first, slot.second, !viewedBefore);
}

// The HUD's order widget while the HUD is the root screen and a slot is focused.
SlottableOrder::Widget* focusedOrderWidget()
{
    const std::shared_ptr<HudController> hud = HudController::current();
    if (!hud || !missions().getActiveSlotInfo()) return nullptr;
    return hud->orderBoardWidget();
}

void pinGoal(const std::string& id)
{
    if (!HudController::current() || id.empty()) return;
    const ProceduralMissionStates::Slot slot = missions().findGoalSlot(id);
    if (slot != kNoSlot) missions().setActiveSlot(slot.first, slot.second, false);
}

void addQuestToOrderboard(const std::string& id)
{
    Goal& goal = requireGoal(id);
    goals().queueGoal(&goal);
    const ProceduralMissionStates::Slot slot = missions().findGoalSlot(goal.getId());
    if (slot != kNoSlot) missions().getGoalSlotInfo(slot.second).startGoal();
}

}  // namespace

Table goalActions()
{
    return {
        {"forceStartGoal", &forceStartGoal},
        {"tryStartGoal", [](const std::string& id) { goals().startGoal(&requireGoal(id)); }},
        {"showQuestManager", &showQuestManager},
        {"showQuestNoAnimate", [](const std::string& id) { post(ShowGoalInfoNote{id}); }},
        {"doQuestIntro", &doQuestIntro},
        {"markGoalViewed", &markGoalViewed},
        {"expandOrder",
         [](const std::string&) {
             if (SlottableOrder::Widget* widget = focusedOrderWidget()) widget->expand(false, false);
         }},
        {"contractOrder",
         [](const std::string&) {
             if (SlottableOrder::Widget* widget = focusedOrderWidget()) widget->collapse();
         }},
        {"unpinOrder",
         [](const std::string&) {
             if (HudController::current()) missions().setActiveSlot(kNoSlot.first, kNoSlot.second, false);
         }},
        {"pinGoal", &pinGoal},
        {"setValidOrder", [](const std::string& id) { post(LockOrderboardNote{id}); }},
        {"resetValidOrders", [](const std::string&) { post(UnlockOrderboardNote{}); }},
        {"addQuestToOrderboard", &addQuestToOrderboard},
        {"forceStartPromo",
         [](const std::string& id) {
             if (TimedPromo::Manager* promos = player().getTimedPromoManager()) promos->forceStartPromo(id);
         }},
        {"evaluateFeaturedModals",
         [](const std::string& trigger) { FeaturedModalManager::getInstance().onMessage(trigger); }},
    };
}

}  // namespace Vrn::ZOActions
