#pragma once
// The engine's view of the game: the factories through which a player gets its managers. The
// game derives from it and installs its instance at start-up; until then the engine's own
// version makes the engine's classes.

namespace Vrn {

class Player;
class GoalProgressManager;
class AchievementProgressManager;
namespace TimedPromo {
class Manager;
}

class GameInterface {
public:
    virtual ~GameInterface() = default;

    // The installed game interface, or the engine's own.
    static GameInterface& getInstance();
    // Installs the game's interface (not owned); null restores the engine's.
    static void setInstance(GameInterface* instance);

    // Each result is new and owned by the caller.
    virtual GoalProgressManager* createGoalProgressManager(Player* player);
    virtual TimedPromo::Manager* createTimedPromoManager();
    virtual AchievementProgressManager* createAchievementProgressManager();
};

}  // namespace Vrn
