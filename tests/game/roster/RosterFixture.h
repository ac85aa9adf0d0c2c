#pragma once
// The combatant tests: the model test environment (analytics events, script names), a local game
// player, configuration sections set from JSON text with the actor, skin and battle tables read
// again, a log of healed notes, and the message of a fatal failure.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../battle/BattleTables.h"
#include "CharacterInfoFactory.h"
#include "Combatant.h"
#include "Player.pb.h"
#include "ZOPlayer.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/DecoGameInterface.h"
#include "model/ModelFixtures.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

namespace RosterTest {

// The play-space game of the tests: no play area, no tooltips.
struct RosterTestGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return nullptr; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    bool hasPlayArea() override { return false; }
};

class RosterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::Player saved;
        saved.set_level(1);
        player->Player::loadValues(saved);
        Vrn::Player::setCurrentPlayer(player);
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::CharacterHealedNote>(
            Vrn::LifetimeCallback<void(const Vrn::CharacterHealedNote&)>(
                [this](Vrn::Lifetime&, const Vrn::CharacterHealedNote& note) { healed.push_back(note.combatant); },
                lifetime));
    }
    void TearDown() override
    {
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        Vrn::ConfigurationSet::getInstance().clear();
        BattleTest::reloadBattleTables();
    }

    static void load(const std::map<std::string, std::string>& sections) { BattleTest::loadBattleTables(sections); }

    // A combatant of the character record with that id.
    static std::shared_ptr<Vrn::Combatant> combatant(const std::string& id)
    {
        return std::make_shared<Vrn::Combatant>(Vrn::CharacterInfoFactory::instance().getShared(id));
    }

    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    ModelTest::BasicEnvironment<RosterTestGame> env;
    Vrn::TestSupport::LogCapture log;
    std::shared_ptr<Vrn::ZOPlayer> player;
    std::vector<Vrn::Combatant*> healed;
    Vrn::Lifetime lifetime;
};

}  // namespace RosterTest
