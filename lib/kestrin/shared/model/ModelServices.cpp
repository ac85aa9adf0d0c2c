#include "model/ModelServices.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Player.pb.h"
#include "common/JsonMap.h"
#include "core/ActionPerformer.h"
#include "core/EngineServices.h"
#include "model/AchievementProgressManager.h"
#include "model/FeaturedModalManager.h"
#include "model/GoalManager.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "model/WalletPrice.h"

namespace Vrn {

namespace {

template <class F, class G>
void fill(F& entry, G&& value)
{
    if (!entry) entry = std::forward<G>(value);
}

// What the engine's built-in actions do to the local player.
class LocalActionPlayer : public ActionPlayer {
public:
    void earnCurrency(const std::string& currencyType, int64_t amount) override
    {
        if (const std::shared_ptr<Player> player = Player::getCurrentPlayer())
            player->earnCurrency(WalletPrice(currencyType, amount));
    }
    void markOfferWallViewed(const std::string&) override
    {
        if (const std::shared_ptr<Player> player = Player::getCurrentPlayer()) player->markOfferWallViewed();
    }
    void onObjectiveEvent(const std::string& event, const std::string& param, int64_t count) override
    {
        const std::shared_ptr<Player> player = Player::getCurrentPlayer();
        if (GoalProgressManager* goals = player ? player->getGoalProgressManager() : nullptr)
            goals->onObjectiveEvent(event, param, count, 0);
    }
};

}  // namespace

void registerModelServices()
{
    EngineServices& services = engineServices();

    fill(services.createGoalProgressManager,
         [](std::shared_ptr<Player> player) -> GoalProgressManager* { return new GoalProgressManager(player.get()); });
    fill(services.createTimedPromoManager, []() -> TimedPromo::Manager* { return new TimedPromo::Manager(); });
    fill(services.createAchievementProgressManager,
         []() -> AchievementProgressManager* { return new AchievementProgressManager(); });

    // The local player first, then its goals; the visited player after.
    fill(services.passCurrentPlayerTime, [](double dt) {
        const std::shared_ptr<Player> player = Player::getCurrentPlayer();
        if (!player) return;
        player->passTime(dt);
        player->addFractional(dt);  // the game counts active play time
        if (GoalProgressManager* goals = player->getGoalProgressManager()) goals->passTime(dt);
    });
    fill(services.passVisitedPlayerTime, [](double dt) {
        if (const std::shared_ptr<Player> player = Player::getRemotePlayer()) player->passTime(dt);
    });

    // The goal manager's configuration check, as (section, id, problem) rows.
    fill(services.validateGoals, [](std::vector<std::array<std::string, 3>>& errors) {
        std::vector<ConfigIssue> issues;
        GoalManager::getInstance().validate(issues);
        for (const ConfigIssue& issue : issues) errors.push_back({issue.section, issue.id, issue.problem});
    });

    fill(ActionPerformer::services().currentPlayer, []() -> ActionPlayer* {
        static LocalActionPlayer localPlayer;
        return Player::getCurrentPlayer() ? &localPlayer : nullptr;
    });

    fill(services.removeFeaturedModalHooks, [] { FeaturedModalManager::getInstance().stopListening(); });
    fill(services.checkFeaturedModals, [] { FeaturedModalManager::getInstance().showFeaturedModals(); });

    fill(services.claimGift, [](const std::string& giftId) {
        if (const std::shared_ptr<Player> player = Player::getCurrentPlayer()) player->claimGift(giftId);
    });
    // The save flow and the game load.
    fill(services.writeCurrentPlayer, [](KestrinMessages::Player& message) {
        const std::shared_ptr<Player> player = Player::getCurrentPlayer();
        if (!player) return false;
        player->saveValues(&message);
        return true;
    });
    fill(services.currentPlayerCanSave, [] {
        const std::shared_ptr<Player> player = Player::getCurrentPlayer();
        return player && player->isSaveAllowed();
    });
    fill(services.setCurrentPlayer, [](std::shared_ptr<Player> player) { Player::setCurrentPlayer(std::move(player)); });
    fill(services.setVisitedPlayer, [](std::shared_ptr<Player> player) { Player::setRemotePlayer(std::move(player)); });
    fill(services.currentPlayerLoaded, [] {
        if (const std::shared_ptr<Player> player = Player::getCurrentPlayer()) player->onLoaded();
    });
    fill(services.refreshCurrentPlayerGoals, [] {
        if (const std::shared_ptr<Player> player = Player::getCurrentPlayer()) player->refreshGoals();
    });
    fill(services.passCurrentPlayerTimeAway, [](double seconds) {
        const std::shared_ptr<Player> player = Player::getCurrentPlayer();
        if (!player) return;
        if (GoalProgressManager* goals = player->getGoalProgressManager()) goals->passTime(seconds);
        player->passTime(seconds);
    });
    fill(services.currentPlayerStartupComplete, [] {
        if (const std::shared_ptr<Player> player = Player::getCurrentPlayer()) player->onStartupComplete();
    });
    fill(services.releasePlayers, [] {
        Player::setCurrentPlayer(nullptr);
        Player::setRemotePlayer(nullptr);
    });
    fill(services.applyTransactionSummary, [](const JsonMap& transactionTable) {
        if (const std::shared_ptr<Player> player = Player::getCurrentPlayer())
            player->applyTransactionSummary(transactionTable);
    });
}

}  // namespace Vrn
