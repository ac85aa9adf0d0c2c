#pragma once
// The test game with the game's action hook over the engine's defaults (names beginning with
// "hint" go to the hint source first); its play area appears when the test says so.

#include <string>

#include "ZOActions.h"
#include "model/ModelFixtures.h"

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

}  // namespace ScriptTest
