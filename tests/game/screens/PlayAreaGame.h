#pragma once
// A game interface for the screen tests whose current play area is the one the test holds.

#include <memory>

#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "model/ModelFixtures.h"

namespace screenstest {

struct PlayAreaGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return nullptr; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    bool hasPlayArea() override { return area != nullptr; }
    Vrn::DecoPlayArea* getPlayArea() override { return area ? area : DecoGameInterface::getPlayArea(); }
    Vrn::DecoPlayArea* area = nullptr;
};

}  // namespace screenstest
