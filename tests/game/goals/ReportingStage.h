#pragma once
// A loaded local game player (one campus, level 1) whose goal progress manager records every
// objective event handed to it, over the engine environment of the model tests. The game's
// texts come back when the stage ends.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ZOPlayer.h"
#include "common/Localization/LocalDataManager.h"
#include "model/GoalProgressManager.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"

namespace GoalsTest {

struct ReportedEvent {
    std::string name;
    std::string parameter;
    int64_t amount = 0;
    bool operator==(const ReportedEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ReportedEvent& event)
{
    return out << event.name << "(" << event.parameter << ", " << event.amount << ")";
}

class RecordingGoalManager : public Vrn::GoalProgressManager {
public:
    RecordingGoalManager(Vrn::Player* player, std::vector<ReportedEvent>& log) : GoalProgressManager(player), m_log(log) {}
    bool onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount, int64_t) override
    {
        m_log.push_back({name, parameter, amount});
        return true;
    }

private:
    std::vector<ReportedEvent>& m_log;
};

class ReportingStage {
public:
    ReportingStage() : m_env(std::make_unique<ModelTest::Environment>())
    {
        m_env->game.makeGoals = [this](Vrn::Player* owner) { return new RecordingGoalManager(owner, reported); };
        Vrn::PlayerLevelManager::getInstance().buildLevels(
            Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"), Vrn::JsonArray("[]"));
        player = load(oneCampus());
        Vrn::Player::setCurrentPlayer(player);
    }

    ~ReportingStage()
    {
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        m_env.reset();
        Vrn::LocalDataManager::getInstance().reload();
    }

    ReportingStage(const ReportingStage&) = delete;
    ReportingStage& operator=(const ReportingStage&) = delete;

    static KestrinMessages::Player oneCampus()
    {
        KestrinMessages::Player document;
        document.set_level(1);
        document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
        return document;
    }

    static std::shared_ptr<Vrn::ZOPlayer> load(const KestrinMessages::Player& document)
    {
        auto loaded = std::make_shared<Vrn::ZOPlayer>();
        loaded->loadValues(document);
        return loaded;
    }

    std::vector<ReportedEvent> reported;
    std::shared_ptr<Vrn::ZOPlayer> player;

private:
    std::unique_ptr<ModelTest::Environment> m_env;
};

}  // namespace GoalsTest
