#pragma once
// The player's game summary: counts the goals completed and failed (the summary's stories) while
// it lives, keeps the two counts in the save, and builds on request the JSON object that the
// business-intelligence tracker attaches to its events. Owned by the game player.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/JsonMap.h"
#include "common/Lifetime.h"

namespace KestrinMessages {
class GameSummary;
}

namespace Vrn {

class Player;

class GameSummary {
public:
    // What the summary reads of the game's side of the player and its current campus. The game
    // player supplies it; until its subsystems exist, the figures it cannot know stay 0.
    struct Figures {
        std::optional<double> eventLevel;  // the event level progress, when there is one
        uint64_t eventXp = 0;
        double activePlayTimeSeconds = 0.0;
        uint64_t netWorth = 0;
        double gbotFactor = 0.0;
        int32_t buildingsOwned = 0;  // inside a district, neither decoration nor debris
        int32_t decosOwned = 0;      // inside a district
        int32_t unlockedCharacters = 0;
        int32_t charactersInBribe = 0;
        int32_t unlockedSkins = 0;
        int32_t craftableSkins = 0;
        int32_t charactersInSoloActions = 0;
        int32_t charactersInDualActions = 0;
        uint64_t unlockedDistricts = 0;
        uint64_t itemsInStorage = 0;
        uint64_t storageCapacity = 0;
        uint64_t numFriends = 0;
        uint64_t invitesSent = 0;
        int32_t proceduralMissionSlots = 0;
        uint64_t proceduralsCompleted = 0;
        uint64_t proceduralsDismissed = 0;
    };
    using FigureSource = std::function<Figures()>;

    // Subscribes to every goal completion and failure for as long as the summary lives.
    explicit GameSummary(Player* player, FigureSource figures = {});
    virtual ~GameSummary() = default;
    GameSummary(const GameSummary&) = delete;
    GameSummary& operator=(const GameSummary&) = delete;

    // Save form: fields 1 and 2; absent fields load as 0.
    virtual void save(KestrinMessages::GameSummary& out) const;
    virtual void load(const KestrinMessages::GameSummary& in);

    // Counting
    void onGoalComplete() { ++m_storiesCompleted; }
    void onGoalFailed() { ++m_storiesExpired; }
    int32_t storiesCompleted() const { return m_storiesCompleted; }
    int32_t storiesExpired() const { return m_storiesExpired; }

    // The summary object, keys in their fixed order.
    JsonMap toJson(const std::string& intent) const;

    void setFigureSource(FigureSource figures) { m_figures = std::move(figures); }
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<Lifetime::tag> m_lifetime;
    Player* m_player;
    int32_t m_storiesCompleted = 0;
    int32_t m_storiesExpired = 0;
    FigureSource m_figures;
};

}  // namespace Vrn
