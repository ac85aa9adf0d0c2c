#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BattleDamageAction.h"
#include "ClassicCombat.h"
#include "CombatGridChooser.h"
#include "CombatantCollection.h"
#include "ProceduralMissionStates.h"
#include "ProgressionCombatant.h"
#include "PveResultsVC.h"
#include "ScreenActions.h"
#include "UpdateProgressHelper.h"
#include "ZOActions.h"
#include "ZOActionsCampusSupport.h"
#include "ZOPlayer.h"
#include "ZelbornsDatabase.h"
#include "combat/CombatArenaPlayAreaNotes.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatRunner.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "view/ViewControllerManager.h"

namespace Vrn::ZOActions {

namespace {

using CampusSupport::post;

// The runner of the local player's battle; outside a battle the player's content error and none.
Combat::Runner* combatRunner(ZOPlayer& player)
{
    Combat::Runner* runner = player.hasArenaSpace() ? player.arenaSpace().runner() : nullptr;
    if (!runner) {
        const char* format = "Should not be trying to call this outside of combat...";
        CLog::record(CLog::registry(), format, "ZOPlayer", format);
    }
    return runner;
}

void setNextAttackState(Combat::NextAttackState state)
{
    if (Combat::Runner* runner = combatRunner(*ZOPlayer::getLocal())) runner->setNextAttackState(state);
}

Combat::Ant* findCombatant(Combat::Runner& runner, const std::string& id)
{
    Combat::Ant* found = nullptr;
    runner.visitCombatants([&](Combat::Ant& combatant) {
        if (combatant.getId() == id) found = &combatant;
        return found == nullptr;
    });
    if (!found) {
        const char* format = "No combatant found with id = '%s'";
        CLog::record(CLog::registry(), StringUtils::format(format, id.c_str()), "CombatRunner", format);
    }
    return found;
}

void setEnergyMeter(const std::string& argument)
{
    const JsonMap arguments = parseJsonArguments(argument);
    const std::string id = arguments.getString("id");
    const float percentage = arguments.getFloatOr("percentage", 1.0f);
    Combat::Runner* runner = combatRunner(*ZOPlayer::getLocal());
    if (!runner) {
        VRN_ZOACTIONS_ERROR("Failed to get combat runner. [action=%s]", "setCombatantEnergyMeter");
        return;
    }
    if (Combat::Ant* combatant = findCombatant(*runner, id)) runner->setEnergyFraction(*combatant, percentage);
}

void setHealthMeter(const std::string& argument)
{
    static const char* const kAction = "setCombatantHealthMeter";
    const JsonMap arguments = parseJsonArguments(argument);
    const std::string id = arguments.getString("id");
    const float percentage = arguments.getFloatOr("percentage", 1.0f);
    ZOPlayer& player = *ZOPlayer::getLocal();
    if (player.isInBattle()) {
        Combat::Runner* runner = combatRunner(player);
        if (!runner) {
            VRN_ZOACTIONS_ERROR("Failed to get combat runner. [action=%s]", kAction);
            return;
        }
        if (Combat::Ant* combatant = findCombatant(*runner, id)) runner->setHealthFraction(*combatant, percentage);
        return;
    }
    ProgressionCombatant* combatant = player.combatantCollection().getOwnedCombatant(id);
    if (!combatant) {
        VRN_ZOACTIONS_ERROR("Failed to get combatant. [action=%s; id=%s]", kAction, id.c_str());
        return;
    }
    combatant->setHealthPercent(static_cast<int32_t>(std::ceil(percentage * 100.0f)));
}

void launchCombat(const std::string&)
{
    ZOPlayer::getLocal()->setInBattle(true);
    updateObjectiveProgress("combatBegin", "", 1, 0);
    ClassicCombat::openPlayArea();
}

// The grid indexes of the pieces; a piece that is no number is skipped, an empty one reads 0.
std::set<int64_t> gridTargets(const std::string& argument)
{
    std::set<int64_t> targets;
    for (const std::string& piece : unpackArguments(argument)) {
        const auto [value, ok] = parseIntWithDefault(piece, 0);
        if (ok) targets.insert(value);
    }
    return targets;
}

// The arena id of a campaign node of the "Campaign" section (campaigns, "maps", "nodeGroups",
// "nodes"); fatal for a node no campaign holds. Least form until the campaign catalogue comes.
std::string campaignNodeArena(const std::string& nodeId)
{
    const JsonMap campaigns = ConfigurationSet::getInstance().getMap("Campaign", true);
    for (const std::string& key : campaigns.getKeys()) {
        const JsonArray maps = campaigns.getMap(key).getArray("maps");
        for (size_t m = 0; m < maps.getSize(); ++m) {
            const JsonArray groups = maps.getMap(m).getArray("nodeGroups");
            for (size_t g = 0; g < groups.getSize(); ++g) {
                const JsonArray nodes = groups.getMap(g).getArray("nodes");
                for (size_t n = 0; n < nodes.getSize(); ++n) {
                    const JsonMap node = nodes.getMap(n);
                    if (node.getString("id") == nodeId) return node.getString("combatArena");
                }
            }
        }
    }
    VRN_FAIL("Node '%s' unrecognized.", nodeId.c_str());
}

void showCombatResults(const std::string& argument)
{
    const std::vector<std::string> args = unpackArguments(argument);
    if (args.size() != 2)
        VRN_FAIL("Invalid format for 'showCombatResults'. Expected size = 2, Received = %zu", args.size());
    Combat::ArenaSpace::Results results;
    results.arenaId = campaignNodeArena(checkedVectorAt(args, 0, "args", "0"));
    results.outcome = Combat::keyToOutcome(checkedVectorAt(args, 1, "args", "1"));
    ViewControllerManager::getInstance().pushViewController(std::make_shared<Pve::ResultsVC>(results));
}

void addCombatant(const std::string& argument, bool spawn)
{
    const std::vector<std::string> args = unpackArguments(argument);
    int32_t tier = 1;
    if (args.size() > 1) {
        const auto [value, ok] = parseInt32WithDefault(args[1], 1);
        if (ok && !args[1].empty()) tier = value;
    }
    // Added when not owned; the tier only ever rises.
    ZOPlayer::getLocal()->combatantCollection().unlockCombatant(args[0], tier, spawn);
}

// The grid chooser on top of the stack, or null.
Pve::CombatGridChooser* topGridChooser()
{
    return dynamic_cast<Pve::CombatGridChooser*>(ViewControllerManager::getInstance().getTopViewController().get());
}

}  // namespace

Table combatActions()
{
    return {
        {"holdOnCombatTurnBegan", [](const std::string&) { setNextAttackState(Combat::NextAttackState::QueueTurnBegan); }},
        {"holdOnCombatTurnEnded", [](const std::string&) { setNextAttackState(Combat::NextAttackState::QueueTurnEnded); }},
        {"resumeNextCombatAttack", [](const std::string&) { setNextAttackState(Combat::NextAttackState::Auto); }},
        {"fillCombatantEnergyMeter",
         [](const std::string& argument) {
             if (Combat::Runner* runner = combatRunner(*ZOPlayer::getLocal())) runner->fillEnergyById(argument);
         }},
        {"showGridTargets",
         [](const std::string& argument) { post(Combat::Event::ShowGridTargets{gridTargets(argument)}); }},
        {"hideGridTargets",
         [](const std::string& argument) { post(Combat::Event::HideGridTargets{gridTargets(argument)}); }},
        {"showCombatResults", &showCombatResults},
        {"addCombatant", [](const std::string& argument) { addCombatant(argument, false); }},
        {"addAndSpawnCombatant", [](const std::string& argument) { addCombatant(argument, true); }},
        {"setCombatantEnergyMeter", &setEnergyMeter},
        {"setCombatantHealthMeter", &setHealthMeter},
        {"combatPickerGridDragTags",
         [](const std::string& argument) {
             if (Pve::CombatGridChooser* chooser = topGridChooser()) chooser->setDragTags(unpackArguments(argument));
         }},
        {"combatPickerGridDropTags",
         [](const std::string& argument) {
             if (Pve::CombatGridChooser* chooser = topGridChooser()) chooser->setDropTags(unpackArguments(argument));
         }},
        {"launchCombat", &launchCombat},
        {"setBattleDamage", &BattleDamageAction::setBattleDamage},
        {"startProceduralMissions",
         [](const std::string&) { ProceduralMissionStates::of(ZOPlayer::getLocal().get()).startMissions(); }},
        {"showDatabase",
         [](const std::string& argument) {
             ViewControllerManager::getInstance().queueViewController(
                 std::make_shared<ZelbornsDatabase::MainVC>(argument), false);
         }},
        {"showHeroManagment", &ScreenActions::showHeroManagment},
    };
}

}  // namespace Vrn::ZOActions
