// The interface and tutorial actions: the notes they post, the tutorial wait, the new player's
// rewards, push permission, hints and the scripted first battles.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CampaignManager.h"
#include "DialogNotes.h"
#include "HintOverrideManager.h"
#include "HookGame.h"
#include "HudControllerNotes.h"
#include "model/PlayerLevelManager.h"
#include "PushAuthorizer.h"
#include "TutorialProgressManager.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "ZOActions.h"
#include "ZOCurrencies.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "combat/CombatLaunchParams.h"
#include "common/Hooks.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "model/Wallet.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"
#include "support/LocalPlayer.h"

using namespace Vrn;
using Vrn::TestSupport::contentErrors;
using Vrn::TestSupport::failure;

namespace {

const std::string kSep(1, ZOActions::kUnitSeparator);

// Notes as they arrive, each as "Type(field)".
struct NoteLog : Lifetime {
    ~NoteLog() { Notif::NC<Notif::Generic>::instance().unsubscribe(this); }
    template <class Note>
    void follow(const std::string& name, std::function<std::string(const Note&)> field = {})
    {
        Notif::NC<Notif::Generic>::instance().subscribe<Note>(LifetimeCallback<void(const Note&)>(
            [name, field](NoteLog& self, const Note& note) {
                self.seen.push_back(name + "(" + (field ? field(note) : std::string()) + ")");
            },
            *this));
    }
    std::vector<std::string> seen;
};

class InterfaceActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ActionPerformer::testing::clearActions();
        ZOActions::mergeTable(ZOActions::interfaceActions());
        ZOActions::mergeTable(ZOActions::campaignTable());
        savedHooks = Hooks::registry();
        Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
        Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        TestSupport::setSection("CurrencyThreshold", R"([{"amount": 1}])");
        TestSupport::setSection("ShardThreshold", R"([{"amount": 1, "valuePerShard": 1}])");
        ZOCurrencies::instance().init();
        PlayerLevelManager::getInstance().buildLevels(
            JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"), JsonArray("[]"));
        player = Vrn::TestSupport::loadLocalPlayer();
        PushAuthorizer::local().reset();
    }
    void TearDown() override
    {
        Player::setCurrentPlayer(nullptr);
        player.reset();
        PushAuthorizer::local().reset();
        ConfigurationSet::getInstance().clear();
        ActionPerformer::testing::clearActions();
        Hooks::registry() = savedHooks;
    }
    static void perform(const char* name, const std::string& argument = {})
    {
        ActionPerformer::performAction(name, argument);
    }
    std::string pendingArena() const
    {
        const std::unique_ptr<CombatLaunchParams> launch = player->cachedCombatLaunchParams();
        return launch ? launch->getArenaId() : "none";
    }

    ScriptTest::HookGame game;
    Hooks::Registry savedHooks;
    std::shared_ptr<ZOPlayer> player;
    NoteLog notes;
};

TEST_F(InterfaceActionsTest, NoteActionsPostTheirNotes)
{
    notes.follow<ShowCharacterDialogNote>("dialogue", [](const auto& n) { return n.dialogueId; });
    notes.follow<UnlockShopNote>("shop");
    notes.follow<LockShopDrawerNote>("lockDrawer");
    notes.follow<UnlockShopDrawerNote>("unlockDrawer");
    notes.follow<UnlockSocialNote>("social");
    notes.follow<UnlockMoveNote>("move");
    notes.follow<UnlockQuestsNote>("quests");
    notes.follow<ShowFingerPlayspaceNote>("playFinger", [](const auto& n) { return n.fingerId; });
    notes.follow<ShowFingerModalNote>("modalFinger", [](const auto& n) { return n.m_fingerId; });
    notes.follow<RemoveFingerPlayspaceNote>("removePlay");
    notes.follow<RemoveFingerModalNote>("removeModal");
    notes.follow<ShowNuxSelfieModalNote>("selfie", [](const auto& n) { return n.text; });
    notes.follow<NuxDelay>("delay", [](const auto& n) { return std::to_string(n.m_delay); });

    const std::pair<const char*, std::string> actions[] = {
        {"showCharacterDialogue", "intro"}, {"revealShop", "x"},          {"lockShopDrawer", ""},
        {"unlockShopDrawer", ""},           {"revealSocial", ""},         {"revealMoveMode", ""},
        {"revealQuests", ""},               {"showPlayspaceFinger", "f1"}, {"showModalFinger", "f2"},
        {"removePlayspaceFingers", ""},     {"removeModalFingers", ""},   {"showNuxVeskSelfieModal", "a:b"},
        {"nuxDelay", ""},                   {"nuxDelay", "2.5s"},         {"nuxDelay", "soon"},
    };
    for (const auto& [name, argument] : actions) perform(name, argument);
    EXPECT_EQ(notes.seen, (std::vector<std::string>{
                              "dialogue(intro)", "shop()", "lockDrawer()", "unlockDrawer()", "social()", "move()",
                              "quests()", "playFinger(f1)", "modalFinger(f2)", "removePlay()", "removeModal()",
                              "selfie(a:b)", "delay(0.000000)", "delay(2.500000)", "delay(0.000000)"}));

    EXPECT_EQ(failure([] { perform("nuxDelay", "1" + kSep + "2"); }),
              "Invalid format for 'nuxDelay'. Expected size = 1, Received = 2");
}

TEST_F(InterfaceActionsTest, StartTutorialStartsTheStep)
{
    TestSupport::setSection("TutorialStep", R"({"t1": {"id": "t1", "tutorialGroup": "tour", "completionTriggers": [{"buttonPressed": "b"}]}})");
    TutorialStepFactory::instance().reload();
    perform("startTutorial", "t1");
    ASSERT_NE(player->tutorialProgress().currentStep(), nullptr);
    EXPECT_EQ(player->tutorialProgress().currentStep()->m_id, "t1");
    EXPECT_EQ(failure([] { perform("startTutorial", "t1"); }), "Failed to start tutorial: another step is active.");
    TestSupport::setSection("TutorialStep", "{}");
    TutorialStepFactory::instance().reload();
}

TEST_F(InterfaceActionsTest, NewPlayerRewards)
{
    notes.follow<ZOXPChangedNote>("xp");
    perform("awardNuxXp", "ignored");
    EXPECT_EQ(player->getXp(), 1);
    EXPECT_EQ(notes.seen, std::vector<std::string>{"xp()"});

    // Shards only while a tutorial step is active.
    perform("awardNuxShards", "12ab");
    EXPECT_EQ(player->getWallet().getAmount("premium"), 0);
    TestSupport::setSection("TutorialStep", R"({"t1": {"id": "t1", "tutorialGroup": "tour", "completionTriggers": [{"buttonPressed": "b"}]}})");
    TutorialStepFactory::instance().reload();
    perform("startTutorial", "t1");
    perform("awardNuxShards", "12ab");
    perform("awardNuxShards", "");
    EXPECT_EQ(player->getWallet().getAmount("premium"), 12);
    EXPECT_EQ(failure([] { perform("awardNuxShards", "lots"); }), "Invalid conversion from 'lots'");
    TestSupport::setSection("TutorialStep", "{}");
    TutorialStepFactory::instance().reload();

    Player::setCurrentPlayer(nullptr);
    EXPECT_EQ(failure([] { perform("awardNuxXp"); }), "no local player");
}

TEST_F(InterfaceActionsTest, PushPermission)
{
    int registered = 0;
    auto& services = engineServices();
    const auto saved = services.registerForRemoteNotifications;
    services.registerForRemoteNotifications = [&] { ++registered; };
    PushAuthorizer& push = PushAuthorizer::local();

    // Default limits (0): no prompt and nothing registered.
    perform("registerForPush");
    EXPECT_EQ(push.totalPromptCount(), 0);
    EXPECT_EQ(registered, 0);
    // The prompt itself ignores the limits, until authorised.
    perform("showPushPrompt");
    EXPECT_EQ(push.totalPromptCount(), 1);
    push.setAuthorized(true);
    perform("showPushPrompt");
    EXPECT_EQ(push.totalPromptCount(), 1);
    perform("registerForPush");
    EXPECT_EQ(registered, 1);

    // Within the limits the prompt shows, and its answer registers.
    push.reset();
    TestSupport::setSection("PushPromptConfig", R"({"devicePromptLimit": 1, "totalPromptLimit": 1})");
    perform("registerForPush");
    EXPECT_EQ(push.totalPromptCount(), 1);
    EXPECT_EQ(registered, 1);
    push.onPromptAnswered(true);
    EXPECT_EQ(registered, 2);
    services.registerForRemoteNotifications = saved;
}

TEST_F(InterfaceActionsTest, HintToRunsTheFirstHint)
{
    std::vector<std::string> ran;
    ActionPerformer::addActions({{"goThere", [&](const std::string& argument) { ran.push_back(argument); }}});
    TestSupport::setSection("HintOverrides",
                            R"([{"overrideId": "gem", "type": "hintMaterial", "action": "goThere", "actionParam": "p"}])");
    HintOverrideManager::instance().load();
    perform("hintTo", "hintMaterial:gem");
    EXPECT_EQ(ran, std::vector<std::string>{"p"});

    const int twoArguments = contentErrors("expected two arguments (hint type, hint object)");
    perform("hintTo", "hintMaterial");
    perform("hintTo", "hintMaterial:gem:x");
    EXPECT_EQ(contentErrors("expected two arguments (hint type, hint object)"), twoArguments + 2);
    const int none = contentErrors("Failed to generate hints. [type=%s; id=%s]");
    perform("hintTo", "hintNothing:gem");
    EXPECT_EQ(contentErrors("Failed to generate hints. [type=%s; id=%s]"), none + 1);
    EXPECT_EQ(ran.size(), 1u);
    TestSupport::setSection("HintOverrides", "[]");
    HintOverrideManager::instance().load();
}

TEST_F(InterfaceActionsTest, NuxBattlesLeaveOnePendingLaunch)
{
    perform("launchNuxArenaCombat", "first");
    perform("launchNuxArenaCombat", "second");
    EXPECT_EQ(pendingArena(), "second");
    EXPECT_EQ(failure([] { perform("launchNuxArenaCombat", ""); }), "Missing arena id for nux combat.");

    CampaignManager::instance().setNodes({{"n1", "nodeArena"}, {"n2", ""}});
    notes.follow<Campaign::NodeStarted>("started", [](const auto& n) { return n.node->id; });
    perform("launchNuxNodeCombat", "n1");
    EXPECT_EQ(pendingArena(), "nodeArena");
    EXPECT_EQ(failure([] { perform("launchNuxNodeCombat", ""); }), "Missing node id for nux combat.");
    EXPECT_EQ(failure([] { perform("launchNuxNodeCombat", "n3"); }), "Node 'n3' unrecognized.");
    EXPECT_NE(failure([] { perform("launchNuxNodeCombat", "n2"); }).find("with empty key"), std::string::npos);
    EXPECT_EQ(notes.seen, (std::vector<std::string>{"started(n1)", "started(n2)"}));
    CampaignManager::instance().setNodes({});

    // Without a local player: the content error, and no fatal for an empty id.
    Player::setCurrentPlayer(nullptr);
    const int before = contentErrors("Local player is not available for launching nux combat.");
    perform("launchNuxArenaCombat", "");
    perform("launchNuxNodeCombat", "n1");
    EXPECT_EQ(contentErrors("Local player is not available for launching nux combat."), before + 2);
}

}  // namespace
