#pragma once
// The test game with the game's action hook over the engine's defaults (names beginning with
// "hint" go to the hint source first); its play area appears when the test says so. And a local
// game player for the actions to act on.

#include <memory>
#include <string>

#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ZOActions.h"
#include "ZOPlayer.h"
#include "model/ModelFixtures.h"
#include "support/LocalPlayer.h"

namespace ScriptTest {

class HookGame : public ModelTest::TestGame {
public:
    bool performAction(const std::string& name, const std::string& arguments) override
    {
        return Vrn::ZOActions::handleAction(name, arguments);
    }
    bool hasPlayArea() override { return playArea; }
    bool playArea = false;
};

// A game player at level 1 with one campus "default", made the current player (the level table
// is the test's).
inline std::shared_ptr<Vrn::ZOPlayer> newLocalPlayer()
{
    return Vrn::TestSupport::loadLocalPlayer();
}

}  // namespace ScriptTest
