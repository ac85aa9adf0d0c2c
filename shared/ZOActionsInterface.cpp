// Interface reveal and tutorial actions: HUD reveals and the shop drawer lock, tutorial fingers,
// tutorial start and waits, the new player's rewards, push permission, hints, the scripted first
// battles, and controls of the screen that is showing.

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "CampaignManager.h"
#include "DialogNotes.h"
#include "DooberManager.h"
#include "Hint.h"
#include "HintManager.h"
#include "HudControllerNotes.h"
#include "PushAuthorizer.h"
#include "PveMapVC.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "TutorialProgressManager.h"
#include "TutorialProgressNotes.h"
#include "ZOActions.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "combat/CombatArena.h"
#include "combat/CombatLaunchParams.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"
#include "core/GameInterface.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/TableView.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn::ZOActions {

namespace {

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

// An action that only posts the note (the argument is not read).
template <class Note>
ActionPerformer::ActionFunction posts()
{
    return [](const std::string&) { post(Note{}); };
}

void nuxDelay(const std::string& argument)
{
    const std::vector<std::string> values = unpackArguments(argument);
    if (values.size() != 1)
        VRN_FAIL("Invalid format for 'nuxDelay'. Expected size = 1, Received = %zu", values.size());
    // A piece that is no number waits 0 seconds.
    post(NuxDelay{parseFloatWithDefault(checkedVectorAt(values, 0, "values", "0"), 0.0f).first});
}

void awardNuxXp(const std::string&)
{
    ZOPlayer* player = ZOPlayer::local();
    player->addXp(1);
    post(ZOXPChangedNote{player});
}

void awardNuxShards(const std::string& argument)
{
    const int32_t amount = requireInt32(argument);
    RewardInfo shards;
    shards.currencies.setAmount("premium", amount);
    Reward bundle;
    bundle.addReward(shards);
    ZOPlayer* player = ZOPlayer::local();
    if (!player->tutorialProgress().isStepActive()) return;
    player->dooberManager()->awardWithDoobersMode1(DooberSpaceType::Campus, bundle, std::nullopt, 1);
}

void registerForPush(const std::string&)
{
    PushAuthorizer& authorizer = PushAuthorizer::local();
    if (authorizer.isAuthorized()) {
        GameInterface::getInstance().registerForPushNotifications();
        return;
    }
    authorizer.requestAuthorization([] {
        if (PushAuthorizer::local().isAuthorized()) GameInterface::getInstance().registerForPushNotifications();
    });
}

void hintTo(const std::string& argument)
{
    const std::vector<std::string> arguments = unpackColonList(argument);
    if (arguments.size() != 2) {
        VRN_CLOG_NAMED("ZOActions", "expected two arguments (hint type, hint object)");
        return;
    }
    const std::string& type = checkedVectorAt(arguments, 0, "arguments", "0");
    const std::string& id = checkedVectorAt(arguments, 1, "arguments", "1");
    const HintList hints = HintManager::instance().getHintsForLoot(HintType(type), id, false);
    if (hints.empty()) {
        VRN_CLOG_NAMED("ZOActions", "Failed to generate hints. [type=%s; id=%s]", type.c_str(), id.c_str());
        return;
    }
    if (!checkedVectorAt(hints, 0, "hints", "0")->go())
        VRN_CLOG_NAMED("ZOActions", "Failed to perform hint action. [type=%s; id=%s]", type.c_str(), id.c_str());
}

// The launch replaces any launch still pending; the player's next pass-time starts it.
bool canLaunchNuxCombat()
{
    if (ZOPlayer::hasLocal()) return true;
    VRN_CLOG_NAMED("ZOActions", "Local player is not available for launching nux combat.");
    return false;
}

void launchNuxCombat(const std::string& arenaId)
{
    ZOPlayer::local()->setCombatLaunchParams(std::make_unique<CombatLaunchParams>(arenaId));
}

void launchNuxArenaCombat(const std::string& argument)
{
    if (!canLaunchNuxCombat()) return;
    if (argument.empty()) VRN_FAIL("Missing arena id for nux combat.");
    launchNuxCombat(argument);
}

void launchNuxNodeCombat(const std::string& argument)
{
    if (!canLaunchNuxCombat()) return;
    if (argument.empty()) VRN_FAIL("Missing node id for nux combat.");
    const Campaign::NodeInfo& node = CampaignManager::instance().getNode(argument);
    post(Campaign::NodeStarted{&node});
    if (node.arenaId.empty())
        VRN_FAIL("Accessing LazyObject<%s> with empty key", typeid(Combat::ArenaInfoFactory).name());
    launchNuxCombat(node.arenaId);
}

// Screen control. The node of a dotted path below the root, searched name by name depth first;
// a missing name or a last node of another type is a content error and gives null.
template <class T>
T* childAtPath(sg::Node* root, const std::string& path)
{
    if (path.empty()) VRN_FAIL("Cannot find child for an empty path.");
    sg::Node* at = root;
    std::string last;
    for (const std::string& name : StringUtils::split(path, '.')) {
        AugmentedNode* found = AugmentedNode::findChild<AugmentedNode>(at, name);
        if (!found) {
            VRN_CLOG_NAMED("AugmentedNode", "Child '%.*s' not found", int(name.size()), name.data());
            return nullptr;
        }
        at = found->asNode();
        last = name;
    }
    T* typed = dynamic_cast<T*>(at);
    if (!typed) VRN_CLOG_NAMED("AugmentedNode", "Wrong type for child '%.*s'", int(last.size()), last.data());
    return typed;
}

ViewControllerManager& screens()
{
    return ViewControllerManager::getInstance();
}

// The node of the path in the top screen's view; null with an empty stack.
template <class T>
T* topScreenChild(const std::string& path)
{
    const std::shared_ptr<ViewController> top = screens().getTopViewController();
    if (!top) return nullptr;
    return childAtPath<T>(top->getView(), path);
}

void hideView(const std::string& argument)
{
    std::shared_ptr<ViewController> screen = screens().getTopViewController();
    if (!screen) screen = screens().getBackgroundViewController();
    if (!screen) return;
    if (AugmentedNode* node = childAtPath<AugmentedNode>(screen->getView(), argument))
        node->asNode()->setVisible(false);
}

void tryButtonTapAction(const std::string& argument)
{
    Button* button = topScreenChild<Button>(argument);
    if (button && button->tapAction()) button->tapAction()();
}

void tryScrollToEnd(const std::string& argument)
{
    if (TableView* table = topScreenChild<TableView>(argument)) table->scrollToEnd();
}

void setScrollEnabled(const std::string& path, bool enabled)
{
    if (SwipeableView* view = topScreenChild<SwipeableView>(path)) view->setSwipeEnabled(enabled);
}

void trySelectNode(const std::string& argument)
{
    if (!screens().getTopViewController()) return;
    if (Pve::MapVC* map = screens().getViewControllerOfType<Pve::MapVC>()) map->mapView().selectNode(argument);
}

}  // namespace

Table interfaceActions()
{
    return {
        {"showCharacterDialogue", [](const std::string& id) { post(ShowCharacterDialogNote{id}); }},
        {"revealShop", posts<UnlockShopNote>()},
        {"lockShopDrawer", posts<LockShopDrawerNote>()},
        {"unlockShopDrawer", posts<UnlockShopDrawerNote>()},
        {"revealSocial", posts<UnlockSocialNote>()},
        {"revealMoveMode", posts<UnlockMoveNote>()},
        {"revealQuests", posts<UnlockQuestsNote>()},
        {"showPlayspaceFinger", [](const std::string& id) { post(ShowFingerPlayspaceNote{id}); }},
        {"showModalFinger", [](const std::string& id) { post(ShowFingerModalNote{id}); }},
        {"removePlayspaceFingers", posts<RemoveFingerPlayspaceNote>()},
        {"removeModalFingers", posts<RemoveFingerModalNote>()},
        {"startTutorial", [](const std::string& id) { post(StartTutorialNote{id}); }},
        {"showNuxVeskSelfieModal", [](const std::string& text) { post(ShowNuxSelfieModalNote{text}); }},
        {"nuxDelay", &nuxDelay},
        {"awardNuxXp", &awardNuxXp},
        {"awardNuxShards", &awardNuxShards},
        {"registerForPush", &registerForPush},
        {"showPushPrompt", [](const std::string&) { PushAuthorizer::local().showPromptUnlessAuthorized(); }},
        {"hintTo", &hintTo},
        {"launchNuxArenaCombat", &launchNuxArenaCombat},
        {"launchNuxNodeCombat", &launchNuxNodeCombat},
        {"clearStack", [](const std::string&) { screens().closeAll(); }},
        {"hideView", &hideView},
        {"tryButtonTapAction", &tryButtonTapAction},
        {"tryScrollToEnd", &tryScrollToEnd},
        {"enableScroll", [](const std::string& path) { setScrollEnabled(path, true); }},
        {"disableScroll", [](const std::string& path) { setScrollEnabled(path, false); }},
        {"trySelectNode", &trySelectNode},
    };
}

}  // namespace Vrn::ZOActions
