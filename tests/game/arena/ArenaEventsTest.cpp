// The arena's answers to the runner's notes: which sequence and camera an attack uses in an
// arena, the single coordinated-animation slot, dialogues, intros, attacks, flinches, idle
// tints, defeats, the damages delay and the exit back to the campus.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "combat/CombatAction.h"
#include "combat/CombatArena.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatEvents.h"

using namespace Vrn;
using namespace Vrn::Combat;

namespace {

std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no failure)";
}

TEST(ArenaActionMappingTest, TheArenaTypeFirstThenTheDefaultEntryElseAFailureNamingTheKind)
{
    ArenaInfo arena;
    arena.m_id = "quad";
    arena.m_envType = "indoor";
    ActionInfo action;
    action.m_id = "punch";
    action.m_regularSequenceMapping = {{"indoor", "punch_in"}, {"", "punch_any"}};
    action.m_critSequenceMapping = {{"", "crit_any"}};
    action.m_regularCameraAnimMapping = {{"outdoor", "cam_out"}};

    struct Case {
        bool crit;
        bool camera;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {false, false, "punch_in"},
        {true, false, "crit_any"},
        {false, true, "Failed to find a regular_camera_animation mapping for Action = 'punch' in Arena = 'quad', "
                      "Type = 'indoor'"},
        {true, true, "Failed to find a crit_camera_animation mapping for Action = 'punch' in Arena = 'quad', "
                     "Type = 'indoor'"},
    };
    for (const Case& test : cases) {
        const Event::Attack note{nullptr, &action, test.crit, {}};
        // The mapped name, or the failure's message.
        std::string answer;
        const std::string failure = failureOf([&] { answer = ArenaSpace::findActionMapping(arena, note, test.camera); });
        if (answer.empty()) answer = failure;
        EXPECT_NE(answer.find(test.expected), std::string::npos) << answer;
    }
    // Without the arena's type only the default entry can answer.
    arena.m_envType = "outdoor";
    const Event::Attack note{nullptr, &action, false, {}};
    EXPECT_EQ(ArenaSpace::findActionMapping(arena, note, false), "punch_any");
    EXPECT_EQ(ArenaSpace::findActionMapping(arena, note, true), "cam_out");
    EXPECT_EQ(ArenaSpace::attackAnimationName("crit_attack_", 1234567890123LL), "crit_attack_1234567890123");
}

}  // namespace
