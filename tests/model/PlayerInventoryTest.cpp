// The player's inventory ledger, purchase records, gifts and offer records.

#include "ModelFixtures.h"
#include "Player.pb.h"
#include "support/LogCapture.h"

using ModelTest::TestPlayer;

namespace {

class PlayerInventoryTest : public ::testing::Test {
protected:
    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    TestPlayer player;

    static void configure(const char* section, const std::string& json)
    {
        Vrn::JsonMap document;
        document.replaceOrAdd(section, Vrn::JsonMap(json));
        Vrn::ConfigurationSet::getInstance().addJson(document);
    }

    static Vrn::PurchasedProduct product(const std::string& id, double price,
                                         std::vector<Vrn::PurchasedItem> items = {})
    {
        return {id, "pack", price, std::move(items)};
    }
};

TEST_F(PlayerInventoryTest, AddingCountsBoughtAndEarnedItemsAndWorthOncePerCall)
{
    EXPECT_FATAL(player.addInventory("Deco", "lamp", 0, true, 1.0f), "Tried to add inventory lamp <=0");
    EXPECT_FATAL(player.addGiftedInventory("Deco", "lamp", -1), "Tried to add inventory lamp <=0");

    EXPECT_EQ(player.addInventory("Deco", "lamp", 3, true, 1.99f), 3);
    EXPECT_EQ(player.addInventory("Deco", "lamp", 2, false, 5.0f), 2);
    EXPECT_EQ(player.addGiftedInventory("Deco", "lamp", 4), 4);
    const Vrn::InventoryRecord& record = player.getInventory().at("Deco").at("lamp");
    EXPECT_EQ(record.boughtCount, 3);
    EXPECT_EQ(record.boughtHistoryTotal, 3);
    EXPECT_EQ(record.centsWorth, 199);
    EXPECT_EQ(record.earnedCount, 6);
    EXPECT_EQ(record.earnedHistoryTotal, 6);
    EXPECT_EQ(record.giftCount, 4);

    player.addInventory("Currency", "1", 50, true, 0.0f);
    EXPECT_EQ(player.inventoryCount("Deco", "lamp"), 9);
    EXPECT_EQ(player.inventoryCount("Deco", "none"), 0);
    EXPECT_EQ(player.totalInventoryCount(), 9);  // "Currency" is left out
    EXPECT_EQ(player.inventoryOfType("Deco"), (std::map<std::string, int64_t>{{"lamp", 9}}));
    EXPECT_TRUE(player.inventoryOfType("Absent").empty());
}

TEST_F(PlayerInventoryTest, RemovingTakesBoughtFirstWithAverageWorthAndGivesUpGifts)
{
    Vrn::InventoryRecord& record = const_cast<Vrn::InventoryRecord&>(
        (player.addInventory("Deco", "lamp", 1, false, 0), player.getInventory().at("Deco").at("lamp")));
    record.boughtCount = 2;
    record.earnedCount = 3;
    record.giftCount = 3;
    record.centsWorth = 500;

    const Vrn::RemoveInventoryResult tooMany = player.removeInventory("Deco", "lamp", 6);
    EXPECT_FALSE(tooMany.ok);
    EXPECT_EQ(record.boughtCount, 2);

    const Vrn::RemoveInventoryResult result = player.removeInventory("Deco", "lamp", 3);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.tookBought);
    EXPECT_FLOAT_EQ(result.worthRemoved, 5.0f);
    EXPECT_EQ(result.giftsRemoved, 1);
    EXPECT_EQ(record.boughtCount, 0);
    EXPECT_EQ(record.earnedCount, 2);
    EXPECT_EQ(record.giftCount, 2);
    EXPECT_EQ(record.centsWorth, 0);

    EXPECT_FALSE(player.removeInventory("Deco", "missing", 1).ok);
    EXPECT_FALSE(player.getInventory().at("Deco").count("missing"));
}

TEST_F(PlayerInventoryTest, RemovingZeroOrFewerItemsIsRefused)
{
    player.addInventory("Deco", "lamp", 2, true, 2.0f);
    for (int64_t count : {0, -3}) {
        const Vrn::RemoveInventoryResult result = player.removeInventory("Deco", "lamp", count);
        EXPECT_FALSE(result.ok) << count;
        EXPECT_EQ(player.inventoryCount("Deco", "lamp"), 2) << count;
        EXPECT_EQ(player.getInventory().at("Deco").at("lamp").centsWorth, 200) << count;
    }
}

TEST_F(PlayerInventoryTest, PurchaseSummaryOnlyAddsBoughtItemsTheServerCountsBeyondOurs)
{
    player.addInventory("Deco", "lamp", 3, true, 1.0f);
    player.applyTransactionSummary(Vrn::JsonMap(
        R"({"Deco": {"lamp": {"Q": 5}, "chair": 2, "rug": "x"}, "Hero": 4, "Currency": {"1": 9}})"));
    const auto& deco = player.getInventory().at("Deco");
    EXPECT_EQ(deco.at("lamp").boughtHistoryTotal, 5);
    EXPECT_EQ(deco.at("lamp").centsWorth, 100);
    EXPECT_EQ(deco.at("chair").boughtCount, 2);
    EXPECT_TRUE(deco.at("rug").isEmpty());  // created, nothing added
    EXPECT_FALSE(player.getInventory().count("Hero"));
    EXPECT_FALSE(player.getInventory().count("Currency"));

    player.applyTransactionSummary(Vrn::JsonMap(R"({"Deco": {"lamp": 2}})"));
    EXPECT_EQ(player.inventoryCount("Deco", "lamp"), 5);
}

TEST_F(PlayerInventoryTest, BookingPurchasesKeepsOneRecordPerProductAndCountsEveryPurchase)
{
    player.recordIapPurchase(product("gems", 0.99), "t1");
    env.now = 2000;
    player.recordIapPurchase(product("coins", 4.99), "t2");
    env.now = 3000;
    player.recordIapPurchase(product("gems", 0.99), "t3");

    ASSERT_EQ(player.getIapHistory().size(), 2u);
    const Vrn::IapRecord& gems = player.getIapHistory().front();
    EXPECT_EQ(gems.internalId, "gems");
    EXPECT_EQ(gems.centsWorth, 198);
    EXPECT_EQ(gems.timestamps, (std::deque<int64_t>{3000, 1000}));
    EXPECT_EQ(gems.transactionId, "t3");
    EXPECT_EQ(player.numIapCompleted("gems"), 2);
    EXPECT_EQ(player.numIapCompleted("coins"), 1);
    EXPECT_EQ(player.numIapCompleted("other"), 0);
    EXPECT_EQ(player.totalPurchaseCount({}), 3);
    EXPECT_DOUBLE_EQ(player.totalPurchasePrice({}), 6.97);
    EXPECT_DOUBLE_EQ(player.lastPurchasePrice({}), 0.99);
    EXPECT_EQ(player.lastIapTime({"none"}), 0);
    EXPECT_EQ(player.lastIapTime({}), 3000);
    EXPECT_EQ(player.lastIapProductId(), "gems");
    EXPECT_EQ(player.lastIapTransactionId(), "t3");
    EXPECT_EQ(player.lastPurchaseType(), "pack");
    EXPECT_EQ(player.getIapPurchaseCounts().at("gems"), 2);
}

TEST_F(PlayerInventoryTest, PurchasedCurrencyItemsAddWorthOnlyAndBadIdsAreFatal)
{
    player.recordIapPurchase(product("bundle", 9.99,
                                     {{"Currency", "1", 100, 9.99f}, {"Currency", "7", 5, 1.0f}, {"Deco", "lamp", 2, 3.0f}}),
                             "t");
    EXPECT_EQ(player.getWallet().boughtWorth().getAmount("premium"), 999);
    EXPECT_EQ(player.getWallet().getAmount("premium"), 0);
    EXPECT_EQ(player.getInventory().at("Deco").at("lamp").centsWorth, 300);

    EXPECT_FATAL(player.recordIapPurchase(product("bad", 1.0, {{"Currency", "", 1, 1.0f}}), "t"), "Empty item id.");
    Vrn::WalletPrice amounts, worth;
    EXPECT_FATAL(player.addPurchasedItem({"Currency", "abc", 1, 1.0f}, amounts, worth),
                 "Invalid conversion from 'abc'");
    player.addPurchasedItem({"Currency", " 1x", 40, 2.0f}, amounts, worth);
    EXPECT_EQ(amounts.getAmount("premium"), 40);
    EXPECT_EQ(worth.getAmount("premium"), 200);
}

TEST_F(PlayerInventoryTest, GiftsRespectLimitFilterAndReportFailures)
{
    configure("Gifts", R"({"no": {"filter": "false"}, "broken": {"filter": ""},
                          "many": {"limit": -1, "rewardId": "r", "modalId": "m"}})");
    ModelTest::NoteLog notes;
    notes.follow<Vrn::ShowGiftFailed>("failed");
    notes.follow<Vrn::ShowFeaturedModalNote>("modal", [](const auto& n) { return n.modalId; });

    EXPECT_TRUE(player.claimGift("unlisted"));
    EXPECT_EQ(player.rewards, (std::vector<std::string>{"giftReward:"}));
    EXPECT_FALSE(player.claimGift("unlisted"));
    EXPECT_EQ(notes.count("failed"), 1);

    EXPECT_FALSE(player.claimGift("no"));
    EXPECT_FALSE(player.getGifts().count("no"));
    EXPECT_FALSE(log.contains("invalid predicate"));

    EXPECT_FALSE(player.claimGift("broken"));
    EXPECT_TRUE(log.contains("invalid predicate  for giftId broken"));

    for (int i = 0; i < 3; ++i) EXPECT_TRUE(player.claimGift("many"));
    EXPECT_EQ(player.getGifts().at("many"), 3);
    EXPECT_EQ(notes.count("modal"), 3);
}

TEST_F(PlayerInventoryTest, OfferRecordsAndBoosterPacks)
{
    EXPECT_EQ(player.lastOfferAcceptedTime(), 0);
    player.markOfferAccepted("a");
    env.now = 1500;
    player.markOfferAccepted("b");
    EXPECT_EQ(player.lastOfferAcceptedTime(), 1500);
    player.markOfferWallViewed();
    EXPECT_EQ(player.getOfferWallLastViewed(), 1500);
    player.addClickedModal("m");
    EXPECT_TRUE(player.hasClickedModal("m"));
    EXPECT_EQ(player.getLimitedOfferValue("x"), 0);

    configure("BoosterPack", R"({"pack": {"minutesDuration": 10}})");
    KestrinMessages::Player msg;
    auto* start = msg.add_booster_pack_start_times();
    start->set_key("pack");
    start->set_value(1000);
    player.loadValues(msg);
    env.now = 1599;
    EXPECT_FALSE(player.isBoosterPackExpired("pack"));
    env.now = 1600;
    EXPECT_TRUE(player.isBoosterPackExpired("pack"));
    EXPECT_FALSE(player.isBoosterPackExpired("unstarted"));
}

TEST_F(PlayerInventoryTest, SaveAndLoadKeepRecordsAndDropEmptyItems)
{
    player.addInventory("Deco", "lamp", 2, true, 1.5f);
    Vrn::InventoryRecord& worthOnly = const_cast<Vrn::InventoryRecord&>(
        (player.addGiftedInventory("Deco", "rug", 1), player.getInventory().at("Deco").at("rug")));
    worthOnly = Vrn::InventoryRecord();
    worthOnly.giftCount = 1;
    player.recordIapPurchase(product("gems", 0.99), "t1");

    KestrinMessages::Player msg;
    player.saveValues(&msg);
    TestPlayer loaded;
    loaded.loadValues(msg);
    EXPECT_EQ(loaded.getInventory().at("Deco").at("lamp").centsWorth, 150);
    EXPECT_FALSE(loaded.getInventory().at("Deco").count("rug"));
    ASSERT_EQ(loaded.getIapHistory().size(), 1u);
    EXPECT_EQ(loaded.getIapHistory().front().timestamps, (std::deque<int64_t>{1000}));
    EXPECT_EQ(loaded.numIapCompleted("gems"), 1);
}

}  // namespace
