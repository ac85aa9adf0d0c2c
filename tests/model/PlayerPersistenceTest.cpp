#include "FeaturedModal.pb.h"
#include "ModelFixtures.h"
#include "Player.pb.h"
#include "model/FeaturedModalManager.h"

namespace {

using ModelTest::Environment;
using ModelTest::TestPlayer;

class CountedModal : public Vrn::FeaturedModalModel {
public:
    using FeaturedModalModel::FeaturedModalModel;

protected:
    void present() override {}
};

class CountedFactory : public Vrn::FeaturedModalFactory {
public:
    std::shared_ptr<Vrn::FeaturedModalModel> createModal(const Vrn::JsonMap& config) override
    {
        return std::make_shared<CountedModal>(config);
    }
};

class PlayerPersistenceTest : public ::testing::Test {
protected:
    PlayerPersistenceTest()
    {
        Vrn::JsonMap document;
        document.replaceOrAdd("FeaturedModalDict", Vrn::JsonMap(R"({"capped": {"modalId": "capped", "maxOccurrences": 3}})"));
        Vrn::ConfigurationSet::getInstance().addJson(document);
        modals().setModalFactory(new CountedFactory);
        modals().configReady();
    }
    ~PlayerPersistenceTest() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        modals().configReady();
    }

    static Vrn::FeaturedModalManager& modals() { return Vrn::FeaturedModalManager::getInstance(); }

    static KestrinMessages::Player saved(const Vrn::Player& player)
    {
        KestrinMessages::Player msg;
        player.saveValues(&msg);
        return msg;
    }

    Environment env;
};

TEST_F(PlayerPersistenceTest, EverythingSavedComesBackExactly)
{
    KestrinMessages::Player msg;
    msg.set_level(2.5);
    msg.set_xp(999);  // not reconciled with the level
    msg.set_xp_above_cap(7);
    auto* offer = msg.add_limited_offers();
    offer->set_key("starter");
    offer->set_value(42);
    for (const char* id : {"a", "b"}) {
        auto* accepted = msg.add_offer_wall_accepted();
        accepted->set_key(id);
        accepted->set_value(5);
    }
    msg.add_clicked_modals("m");
    msg.add_confirmed_transactions("t");
    msg.add_id_set("i");
    auto* gift = msg.add_gifts();
    gift->set_key("g");
    gift->set_value(2);

    TestPlayer player;
    player.loadValues(msg);
    EXPECT_EQ(player.getLevel(), 2.5);
    EXPECT_EQ(player.getXp(), 999);
    EXPECT_EQ(player.getLimitedOfferValue("starter"), 42);
    Vrn::WalletPrice price;
    price.addAmount("premium", 30);
    player.earnCurrency(price);
    player.addInventory("Deco", "lamp", 2, true, 1.5f);
    player.getRandomGenerators().next("loot", 0, 10);
    modals().modals().at("capped")->show();

    const KestrinMessages::Player first = saved(player);
    EXPECT_EQ(first.featured_modal_progress().modals(0).progress().occurrences(), 1);
    EXPECT_EQ(first.offer_wall_accepted_size(), 2);

    modals().configReady();  // a fresh start: new modals
    TestPlayer loaded;
    loaded.loadValues(first);
    EXPECT_EQ(loaded.getLimitedOfferValue("starter"), 42);
    EXPECT_EQ(saved(loaded).SerializeAsString(), first.SerializeAsString());
    EXPECT_EQ(modals().modals().at("capped")->getProgress().getOccurrences(), 1);
}

TEST_F(PlayerPersistenceTest, GeneratorsReplayToTheSamePositionHoweverManyDrawsTheyMade)
{
    for (int draws : {1, 99, 100, 5000}) {
        SCOPED_TRACE(draws);
        TestPlayer player;
        for (int i = 0; i < draws; ++i) player.getRandomGenerators().next("debris", 0, 100);
        const KestrinMessages::Player msg = saved(player);

        TestPlayer loaded;
        loaded.loadValues(msg);
        const Vrn::RandomGenerator& rebuilt = loaded.getRandomGenerators().get("debris");
        EXPECT_EQ(rebuilt.seed(), player.getRandomGenerators().get("debris").seed());
        EXPECT_EQ(rebuilt.drawCount(), draws);
        EXPECT_EQ(loaded.getRandomGenerators().next("debris", 0, 1000),
                  player.getRandomGenerators().next("debris", 0, 1000));
    }
}

TEST_F(PlayerPersistenceTest, RemotePlayerLeavesFeaturedModalsAlone)
{
    KestrinMessages::Player msg;
    auto* progress = msg.mutable_featured_modal_progress()->add_modals()->mutable_progress();
    progress->set_modal_id("capped");
    progress->set_occurrences(2);

    TestPlayer remote;
    remote.setRemote(true);
    remote.loadValues(msg);
    EXPECT_EQ(modals().modals().at("capped")->getProgress().getOccurrences(), 0);

    TestPlayer local;
    local.loadValues(msg);
    EXPECT_EQ(modals().modals().at("capped")->getProgress().getOccurrences(), 2);
}

}  // namespace
