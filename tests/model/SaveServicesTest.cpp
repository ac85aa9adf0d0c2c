#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "Player.pb.h"
#include "core/EngineServices.h"
#include "model/ModelServices.h"
#include "model/Player.h"
#include "support/LogCapture.h"

using ModelTest::TestPlayer;

// The save flow and the game load reach the current player through the engine's services.
TEST(SaveServicesTest, TheCurrentPlayerIsSavedLoadedAndReleased)
{
    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    const Vrn::EngineServices saved = Vrn::engineServices();
    Vrn::engineServices() = Vrn::EngineServices();
    Vrn::registerModelServices();
    auto& services = Vrn::engineServices();

    KestrinMessages::Player message;
    EXPECT_FALSE(services.writeCurrentPlayer(message));  // nobody to save
    EXPECT_FALSE(services.currentPlayerCanSave());

    auto player = std::make_shared<TestPlayer>();
    player->loadValues([] {
        KestrinMessages::Player m;
        m.set_xp(250);
        return m;
    }());
    services.setCurrentPlayer(player);
    EXPECT_EQ(Vrn::Player::getCurrentPlayer(), player);
    ASSERT_TRUE(services.writeCurrentPlayer(message));
    EXPECT_EQ(message.xp(), 250);

    auto friendPlayer = std::make_shared<TestPlayer>();
    services.setVisitedPlayer(friendPlayer);
    EXPECT_EQ(Vrn::Player::getShownPlayer(), friendPlayer);
    services.releasePlayers();
    EXPECT_EQ(Vrn::Player::getCurrentPlayer(), nullptr);
    EXPECT_EQ(Vrn::Player::getRemotePlayer(), nullptr);

    Vrn::engineServices() = saved;
}
