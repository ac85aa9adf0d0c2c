#pragma once
// The stage of the purchase and decoration tests: the building tests' stage with a local player
// that owns one loaded campus (8 x 8 free squares), prices, a decoration and a building record,
// and one log in which notes, objective events and analytics events land in the order they
// happen. Unaffordable purchases wait for the answer the test gives.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingNotes.h"
#include "Campus.h"
#include "CampusNotes.h"
#include "ZOFloorPlan.h"
#include "Torvik.pb.h"
#include "deco/Entity.h"
#include "game/buildings/BuildingsFixture.h"

namespace CampusTest {

// Objective events written into the shared log.
class LoggedGoals : public Vrn::GoalProgressManager {
public:
    LoggedGoals(Vrn::Player* player, std::function<void(const std::string&)> log)
        : GoalProgressManager(player), m_log(std::move(log))
    {
    }
    bool onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount,
                          int64_t amount2) override
    {
        m_log("objective:" + name + ":" + parameter);
        return GoalProgressManager::onObjectiveEvent(name, parameter, amount, amount2);
    }

private:
    std::function<void(const std::string&)> m_log;
};

class PurchaseStage : public BuildingsTest::BuildingsFixture {
public:
    // Note subscriptions of the stage end with it.
    const Vrn::Lifetime& lifetime() const { return m_lifetime; }

protected:
    void SetUp() override
    {
        BuildingsFixture::SetUp();
        env.game.makeGoals = [this](Vrn::Player* owner) { return new LoggedGoals(owner, [this](const std::string& entry) { record(entry); });
        };
        prices(R"([{"priceId": "p10", "currencyName": ["regular"], "currencyAmount": [10]},
                   {"priceId": "p50", "currencyName": ["regular"], "currencyAmount": [50]}])");
        placeables(R"({
            "bench": {"id": "bench", "class": "Decoration", "footprint": [1, 2], "priceId": "p10"},
            "statue": {"id": "statue", "class": "Decoration", "footprint": [1, 1], "priceId": "p10",
                       "baseId": "statueLine", "canMultiPlace": false},
            "oddDeco": {"id": "oddDeco", "class": "Building", "className": "Decoration", "footprint": [1, 1],
                        "priceId": "p10"},
            "hut": {"id": "hut", "class": "Building", "footprint": [2, 2], "priceId": "p10", "upgrade": "hut2"},
            "hut2": {"id": "hut2", "class": "Building", "footprint": [2, 2], "priceId": "p50", "baseId": "hut",
                     "constructionTime": 60,
                     "isUpgrade": true}})");
        Vrn::Player::setCurrentPlayer(nullptr);
        Vrn::PlayerLevelManager::getInstance().buildLevels(
            Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"), Vrn::JsonArray("[]"));
        player = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::Player document;
        document.set_level(1);
        document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
        player->loadValues(document);
        Vrn::Player::setCurrentPlayer(player);
        campus().floorPlan().addSquares(0, 0, 8, 8, 0);
        follow();
    }

    void TearDown() override
    {
        unbought.clear();
        BuildingsFixture::TearDown();
    }

    Vrn::Campus& campus() { return player->currentCampus(); }

    // A new building of the id at the tile, not yet on the campus; the stage keeps it until the
    // campus takes it.
    Vrn::Building* fresh(const std::string& id, float x = 1.0f, float y = 1.0f)
    {
        // Making and positioning it is no part of what the tests log.
        const std::size_t logged = log.size();
        auto* building = dynamic_cast<Vrn::Building*>(Vrn::ZOPlaceableManager::instance().newObjectForId(id));
        building->setPosition({x, y});
        log.resize(logged);
        unbought.emplace_back(building);
        return building;
    }

    // Hands a building the campus took over to it.
    void placed(Vrn::Building* building)
    {
        for (auto& held : unbought)
            if (held.get() == building) (void)held.release();
    }

    bool onCampus(const Vrn::Placeable* placeable)
    {
        const auto& all = campus().getPlaceables();
        return std::find(all.begin(), all.end(), placeable) != all.end();
    }

    // Notes, objective events and analytics in one log, in order.
    void follow()
    {
        subscribe<Vrn::ImageChanged>("updated");
        subscribe<Vrn::TooltipChangedNote>("changed");
        subscribe<Vrn::BuildingOpenedNote>("opened");
        subscribe<Vrn::ShopItemPurchasedNote>("shopItemPurchased");
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::EntityBoughtNote>(
            Vrn::LifetimeCallback<void(const Vrn::EntityBoughtNote&)>(
                [](PurchaseStage& self, const Vrn::EntityBoughtNote& note) {
                    self.record(note.bought ? "bought:true" : "bought:false");
                },
                *this));
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::NotEnoughMoneyNote>(
            Vrn::LifetimeCallback<void(const Vrn::NotEnoughMoneyNote&)>(
                [](PurchaseStage& self, const Vrn::NotEnoughMoneyNote& note) { self.answer = *note.callback; }, *this));
    }

    // The log with the analytics events sent so far folded in at their place.
    void record(const std::string& entry)
    {
        flushAnalytics();
        log.push_back(entry);
    }
    void flushAnalytics()
    {
        for (; m_seenEvents < env.events.size(); ++m_seenEvents) log.push_back("analytics:" + env.events[m_seenEvents].name);
    }
    void resetLog()
    {
        log.clear();
        env.events.clear();
        m_seenEvents = 0;
    }
    // The log without the analytics events.
    std::vector<std::string> notesLog()
    {
        std::vector<std::string> kept;
        for (const std::string& entry : fullLog())
            if (entry.rfind("analytics:", 0) != 0) kept.push_back(entry);
        return kept;
    }
    std::vector<std::string> fullLog()
    {
        flushAnalytics();
        return log;
    }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<Vrn::Building>> unbought;
    std::function<void(bool)> answer;

private:
    template <class Note>
    void subscribe(const std::string& name)
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(
            Vrn::LifetimeCallback<void(const Note&)>([name](PurchaseStage& self, const Note&) { self.record(name); },
                                                     *this));
    }

    Vrn::Lifetime m_lifetime;
    std::size_t m_seenEvents = 0;
};

}  // namespace CampusTest
