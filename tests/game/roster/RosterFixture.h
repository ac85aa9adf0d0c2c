#pragma once
// The combatant tests: the model test environment (analytics events, script names), a local game
// player, configuration sections set from JSON text with the actor, skin and battle tables read
// again, the hero progression tables, a log of healed notes, and the message of a fatal failure.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../battle/BattleTables.h"
#include "BattlePerkManager.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevelSets.h"
#include "Combatant.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "LootDispenserFactory.h"
#include "LootDropPoolCollectionFactory.h"
#include "LootDropPoolFactory.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "XPExchangeClassFactory.h"
#include "XPExchangeRateFactory.h"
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

    // The hero progression tables, the duplicate loot dispensers and the player's perk level sets,
    // read again from the sections set.
    void reloadProgressionTables()
    {
        Vrn::LootDropPoolFactory::instance().reload();
        Vrn::LootDropPoolCollectionFactory::instance().reload();
        Vrn::LootDispenserFactory::instance().reload();
        Vrn::ProgressionCombatantInfoFactory::instance().reload();
        Vrn::CombatantRarityFactory::instance().reload();
        Vrn::CombatantPowerSetFactory::instance().reload();
        Vrn::XPExchangeRateFactory::instance().reload();
        Vrn::XPExchangeClassFactory::instance().reload();
        Vrn::CombatantPowerTable::instance().loadPowers();
        Vrn::ProgressionCombatantLevel::loadLevelSets();
        Vrn::CharacterLevelSets::instance().load();
        player->battlePerkManager().loadLevelSets();
    }

    // A combatant of the character record with that id.
    static std::shared_ptr<Vrn::Combatant> combatant(const std::string& id)
    {
        return std::make_shared<Vrn::Combatant>(Vrn::CharacterInfoFactory::instance().getShared(id));
    }

    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }
    // How often content errors of that format were reported in this process.
    static int contentErrors(const std::string& format) { return Vrn::TestSupport::contentErrors(format); }

    ModelTest::BasicEnvironment<RosterTestGame> env;
    Vrn::TestSupport::LogCapture log;
    std::shared_ptr<Vrn::ZOPlayer> player;
    std::vector<Vrn::Combatant*> healed;
    Vrn::Lifetime lifetime;
};

}  // namespace RosterTest
