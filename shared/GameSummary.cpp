#include "GameSummary.h"

#include <cmath>

#include "Torvik.pb.h"
#include "common/Notif/NC.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"

namespace Vrn {

GameSummary::GameSummary(Player* player, FigureSource figures)
    : m_lifetime(std::make_shared<Lifetime::tag>()), m_player(player), m_figures(std::move(figures))
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.subscribe<GoalComplete>(LifetimeCallback<void()>(&GameSummary::onGoalComplete, *this));
    nc.subscribe<GoalFailedNote>(LifetimeCallback<void()>(&GameSummary::onGoalFailed, *this));
}

void GameSummary::save(KestrinMessages::GameSummary& out) const
{
    out.set_stories_completed(m_storiesCompleted);
    out.set_stories_expired(m_storiesExpired);
}

void GameSummary::load(const KestrinMessages::GameSummary& in)
{
    m_storiesCompleted = in.stories_completed();
    m_storiesExpired = in.stories_expired();
}

JsonMap GameSummary::toJson(const std::string& intent) const
{
    const Wallet wallet = m_player->getWallet();
    const Figures figures = m_figures ? m_figures() : Figures{};
    JsonMap json;
    json.set<int32_t>("level", int32_t(std::floor(m_player->getLevel())));
    json.setString("intent", intent);
    json.set<uint64_t>("xp", uint64_t(m_player->getXp() + m_player->getXpAboveCap()));
    json.set<int32_t>("eventLevel", figures.eventLevel ? int32_t(std::floor(*figures.eventLevel)) : 0);
    json.set<uint64_t>("eventXp", figures.eventLevel ? figures.eventXp : 0);
    json.setDouble("activePlayTimeHours", figures.activePlayTimeSeconds / 3600.0);

    const auto amounts = [&](const char* prefix, const char* type, bool withBought) {
        const std::string p = prefix;
        json.set<int32_t>(p + "Earned", int32_t(wallet.earned().getAmount(type)));
        json.set<int32_t>(p + "EarnedSpent", int32_t(wallet.earnedSpent().getAmount(type)));
        if (!withBought) return;
        json.set<int32_t>(p + "Bought", int32_t(wallet.bought().getAmount(type)));
        json.set<int32_t>(p + "BoughtSpent", int32_t(wallet.boughtSpent().getAmount(type)));
    };
    amounts("coins", "regular", true);
    amounts("premium", "premium", true);
    amounts("bronze", "bronze", false);
    amounts("silver", "silver", false);
    amounts("gold", "gold", false);
    amounts("event", "event", false);

    json.set<uint64_t>("gbotCoins", figures.netWorth);
    json.set<int32_t>("gbotRatio", int32_t(figures.gbotFactor * 100.0));
    json.set<int32_t>("buildingsOwned", figures.buildingsOwned);
    json.set<int32_t>("decosOwned", figures.decosOwned);
    json.set<int32_t>("unlockedCharacters", figures.unlockedCharacters);
    json.set<int32_t>("charactersInBribe", figures.charactersInBribe);
    json.set<int32_t>("unlockedSkins", figures.unlockedSkins);
    json.set<int32_t>("craftableSkins", figures.craftableSkins);
    json.set<int32_t>("charactersInSoloActions", figures.charactersInSoloActions);
    json.set<int32_t>("charactersInDualActions", figures.charactersInDualActions);
    json.set<uint64_t>("unlockedDistricts", figures.unlockedDistricts);
    json.set<int32_t>("storiesCompleted", m_storiesCompleted);
    json.set<int32_t>("storiesExpired", m_storiesExpired);
    GoalProgressManager* goals = m_player->getGoalProgressManager();
    json.set<uint64_t>("storiesActive", goals ? uint64_t(goals->getActiveGoalCount()) : 0);
    json.set<uint64_t>("itemsInStorage", figures.itemsInStorage);
    json.set<uint64_t>("storageSpacesRemaining", figures.storageCapacity - figures.itemsInStorage);
    json.set<uint64_t>("numFriends", figures.numFriends);
    json.set<uint64_t>("invitesSent", figures.invitesSent);
    json.set<int32_t>("proceduralMissionSlots", figures.proceduralMissionSlots);
    json.set<uint64_t>("proceduralsCompleted", figures.proceduralsCompleted);
    json.set<uint64_t>("proceduralsDismissed", figures.proceduralsDismissed);
    return json;
}

}  // namespace Vrn
