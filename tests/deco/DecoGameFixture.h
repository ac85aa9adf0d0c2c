#pragma once
// The deco game interface of the play-area tests: the engine's defaults, a recording dialog
// manager, the tooltip factory and the play area the test hands it, and a player whose current
// space the test sets.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "deco/DecoDialogManager.h"
#include "deco/DecoGameInterface.h"
#include "model/ModelFixtures.h"

namespace DecoTest {

// Records the shop and inventory calls of the script actions as "operation(parameter)".
class RecordingDialogManager : public Vrn::DecoDialogManager {
public:
    std::vector<std::string> calls;

    void onPlayerLevelChanged(const Vrn::PlayerLevelChangedNote&) override {}
    void onGoalStarted(const Vrn::GoalStartedNote&) override {}
    void showPremiumCurrency(const std::string&) override {}
    void showRegularCurrency(const std::string&) override {}
    void onNotEnoughMoney(const Vrn::NotEnoughMoneyNote&) override {}
    void showBoosterPack(const std::string& p) override { calls.push_back("showBoosterPack(" + p + ")"); }
    void showInventory() override { calls.push_back("showInventory()"); }
    void showShopTab(const std::string& p) override { calls.push_back("showShopTab(" + p + ")"); }
    void showShopItem(const std::string& p) override { calls.push_back("showShopItem(" + p + ")"); }
    void buyNow(const std::string& p) override { calls.push_back("buyNow(" + p + ")"); }
};

class TestDecoGame : public ModelTest::StubGameAnswers<Vrn::DecoGameInterface> {
public:
    ~TestDecoGame() override = default;

    // What createPlayArea hands out (null by default).
    std::function<Vrn::DecoPlayArea*(std::shared_ptr<Vrn::Player>)> makePlayArea;
    Vrn::TooltipFactory* tooltipFactory = nullptr;
    RecordingDialogManager dialogs;

    Vrn::TooltipFactory* getTooltipFactory() override { return tooltipFactory; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player> player) override
    {
        return makePlayArea ? makePlayArea(std::move(player)) : nullptr;
    }
    Vrn::DialogManager* getDialogManager() override { return &dialogs; }

    sg::Color4B getClearColor() override { return sg::Color4B{10, 20, 30, 255}; }
};

}  // namespace DecoTest
