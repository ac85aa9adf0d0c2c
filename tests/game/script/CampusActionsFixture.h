#pragma once
// The campus, reward and combat action tests: a local game player with one empty campus (a 16 by
// 16 floor) and placeables put on it, the objective events it reports, the game's actions run by name from its table, the
// camera centrings the actions ask for (the arrival steps run when the test says), and the
// content errors a step reports.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../campus/CampusFixture.h"
#include "../roster/RosterFixture.h"
#include "Campus.h"
#include "Torvik.pb.h"
#include "ZOActions.h"
#include "ZOActionsCampusSupport.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "deco/FloorPlan.h"
#include "model/GoalProgressManager.h"
#include "model/PlayerLevelManager.h"
#include "model/Wallet.h"
#include "support/LocalPlayer.h"

namespace ScriptTest {

class CampusActionsFixture : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        env.game.makeGoals = [](Vrn::Player* owner) { return new ModelTest::RecordingGoals(owner); };
        RosterFixture::SetUp();
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        Vrn::PlayerLevelManager::getInstance().buildLevels(
            Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"), Vrn::JsonArray("[]"));
        player = Vrn::TestSupport::loadLocalPlayer();
        campus = player->currentCampusOrNull();
        ASSERT_NE(campus, nullptr);
        campus->getFloorPlan()->addSquares(0, 0, 16, 16, 0);
        Vrn::ZOActions::CampusSupport::cameraCentring() = [this](Vrn::TiledEntity* entity,
                                                                 std::function<void()> onArrival) {
            centred.push_back(entity);
            arrivals.push_back(std::move(onArrival));
        };
    }

    void TearDown() override
    {
        Vrn::ZOActions::CampusSupport::cameraCentring() = nullptr;
        RosterFixture::TearDown();
    }

    // Reads the placeable tables from the sections set.
    static void reloadPlaceables()
    {
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
    }

    // A placeable of the id on the campus, each on its own tile pair.
    Vrn::ZOPlaceable* place(const std::string& id)
    {
        Vrn::ZOPlaceable* placeable = Vrn::ZOPlaceableManager::instance().newObjectForId(id);
        placeable->setCampus(campus);
        placeable->setPosition(sg::Vec2{float(2 * (m_placed % 8)), float(2 * (m_placed / 8))});
        ++m_placed;
        campus->addPlaceable(placeable);
        return placeable;
    }

    // Runs the game's action of the name.
    static void run(const std::string& name, const std::string& argument)
    {
        for (const auto& [entry, action] : Vrn::ZOActions::gameTable())
            if (entry == name) return action(argument);
        ADD_FAILURE() << "no action " << name;
    }
    static std::string packed(const std::vector<std::string>& pieces)
    {
        return Vrn::ZOActions::packArguments(pieces);
    }

    // The objective events reported so far, as "name:parameter", emptied.
    std::vector<std::string> takeObjectives()
    {
        auto& goals = static_cast<ModelTest::RecordingGoals&>(*player->getGoalProgressManager());
        return std::exchange(goals.events, {});
    }

    // How many content errors of the format the step reported.
    static int errorsDuring(const std::string& format, const std::function<void()>& step)
    {
        const int before = contentErrors(format);
        step();
        return contentErrors(format) - before;
    }

    Vrn::Campus* campus = nullptr;
    std::vector<Vrn::TiledEntity*> centred;
    std::vector<std::function<void()>> arrivals;
    CampusTest::NoteLog notes;

private:
    int m_placed = 0;
};

}  // namespace ScriptTest
