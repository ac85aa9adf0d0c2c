// Currency types, prices and the wallet's pools.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Wallet.pb.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "model/Wallet.h"
#include "support/LogCapture.h"

using Vrn::Wallet;
using Vrn::WalletPrice;

namespace {

// Counts the wallet notes it receives.
struct NoteCounter : Vrn::Lifetime {
    NoteCounter() {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::WalletChangedNote>(
            Vrn::LifetimeCallback<void(const Vrn::WalletChangedNote&)>(&NoteCounter::onNote, *this));
    }
    ~NoteCounter() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }
    void onNote(const Vrn::WalletChangedNote& note) {
        ++count;
        last = note.wallet;
    }
    int count = 0;
    const Wallet* last = nullptr;
};

void registerGameTypes() {
    Wallet::getCurrencyTypes().setTypes(
        {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
}

#define EXPECT_FATAL(stmt, text) \
    EXPECT_THAT([&] { stmt; }, ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(text)))

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override { registerGameTypes(); }

    Vrn::TestSupport::LogCapture _log;  // keeps the assertion lines out of the test output

    static WalletPrice price(std::initializer_list<std::pair<const char*, int64_t>> amounts) {
        WalletPrice p;
        for (const auto& [name, amount] : amounts) p.setAmount(name, amount);
        return p;
    }

    // A wallet holding the given pools of "premium".
    static Wallet premiumWallet(int64_t bought, int64_t client, int64_t earned, int64_t worth) {
        KestrinMessages::Wallet msg;
        price({{"premium", bought}}).save(*msg.mutable_bought());
        price({{"premium", client}}).save(*msg.mutable_client());
        price({{"premium", earned}}).save(*msg.mutable_earned());
        price({{"premium", worth}}).save(*msg.mutable_bought_worth());
        Wallet w;
        w.load(msg);
        return w;
    }
};

}  // namespace

TEST_F(WalletTest, Registry) {
    auto& types = Wallet::getCurrencyTypes();
    EXPECT_EQ(types.getIndex("silver"), 3u);
    EXPECT_EQ(types.getMapping("gold"), 4);
    EXPECT_EQ(types.getTypeForMapping(1), "premium");
    EXPECT_EQ(types.getTypeForMapping(42), "");
    EXPECT_EQ(Wallet::currencyTypes().size(), 6u);
    EXPECT_FATAL(types.getIndex("diamond"), "No index found for currency type diamond!");
    EXPECT_FATAL(types.getMapping("diamond"), "No mapping found for currency type diamond!");
}

TEST_F(WalletTest, PriceAmounts) {
    WalletPrice p("gold", 7);
    EXPECT_EQ(p.getAmount("gold"), 7);
    EXPECT_EQ(p.getAmount("diamond"), 0);
    EXPECT_FATAL(p.getAmount("diamond", true), "Tried to get invalid currency type diamond!");
    EXPECT_FATAL(p.setAmount("diamond", 1, true), "Tried to set invalid currency type diamond!");
    p.setAmount("diamond", 1, false);  // ignored
    // A negative amount fails before the name is looked at.
    EXPECT_FATAL(p.setAmount("diamond", -1, false),
                 "WalletPrice:setAmount: can't create WalletPrice with negative currency amount -1 for type diamond");

    p.addAmount("gold", -10);
    EXPECT_EQ(p.getAmount("gold"), -3);
    KestrinMessages::WalletPrice msg;
    EXPECT_FATAL(p.save(msg), "Aborting save WalletPrice with gold = -3");
    EXPECT_EQ(msg.amounts_size(), 0);

    WalletPrice big("regular", INT64_MAX - 1);
    EXPECT_FATAL(big.addAmount("regular", 5), "Perhaps we overflowed?");
    EXPECT_FATAL(big += big, "WalletPrice::operator+=: Resultant sum is lower than the original value");
    big.addAmount("regular", -INT64_MAX + 1);
    big.addAmount("regular", -1);
    big.addAmount("regular", INT64_MIN + 1);
    EXPECT_FATAL(big.addAmount("regular", -5), "Perhaps we underflowed?");
}

TEST_F(WalletTest, PriceQueries) {
    WalletPrice zero;
    EXPECT_TRUE(zero.isZero());
    EXPECT_EQ(zero.getFirstCurrencyType(), std::make_pair(std::string("regular"), int64_t{0}));

    WalletPrice p = price({{"silver", 30}, {"gold", 1}});
    EXPECT_EQ(p.getFirstCurrencyType(), std::make_pair(std::string("silver"), int64_t{30}));
    EXPECT_EQ(p.countPositive(), 2);
    EXPECT_EQ(p.getNonZeroTypes(), (std::set<std::string>{"gold", "silver"}));
    WalletPrice s = p.scaled(5, 0.1);
    EXPECT_EQ(s.getAmount("silver"), 5);  // 3 raised to the minimum
    EXPECT_EQ(s.getAmount("gold"), 5);
    EXPECT_EQ(s.getAmount("regular"), 0);
    EXPECT_EQ(p.scaled(0, 2.5).getAmount("silver"), 75);
}

TEST_F(WalletTest, PriceSaveAndLoad) {
    KestrinMessages::WalletPrice msg;
    price({{"premium", 3}}).save(msg);
    ASSERT_EQ(msg.amounts_size(), 6);
    EXPECT_EQ(msg.amounts(0).key(), "regular");
    EXPECT_TRUE(msg.amounts(0).has_value());
    EXPECT_EQ(msg.amounts(1).value(), 3);
    EXPECT_EQ(msg.amounts2_size(), 0);

    KestrinMessages::WalletPrice partial;
    auto* e = partial.add_amounts();
    e->set_key("gold");
    e->set_value(9);
    WalletPrice loaded("regular", 4);
    loaded.load(partial);
    EXPECT_EQ(loaded.getAmount("gold"), 9);
    EXPECT_EQ(loaded.getAmount("regular"), 4);  // no entry: kept

    e->set_key("diamond");
    EXPECT_FATAL(loaded.load(partial), "No index found for currency type diamond!");
}

TEST_F(WalletTest, SpendTakesBoughtThenClientThenEarned) {
    Wallet w = premiumWallet(100, 30, 50, 1000);
    w.earn(price({{"gold", 4}}));
    auto r = w.spend(price({{"premium", 150}}), "speedUp");
    ASSERT_TRUE(r.success);
    EXPECT_EQ(r.purchaseType, "speedUp");
    EXPECT_EQ(r.fromBought.getAmount("premium"), 100);
    EXPECT_EQ(r.fromClient.getAmount("premium"), 30);
    EXPECT_EQ(r.fromEarned.getAmount("premium"), 20);
    EXPECT_EQ(r.worthSpent.getAmount("premium"), 1000);
    EXPECT_EQ(w.boughtWorth().getAmount("premium"), 0);
    EXPECT_EQ(w.getAmount("premium"), 30);
    EXPECT_EQ(w.getAmount("gold"), 4);  // zero request: untouched
    EXPECT_TRUE(r.isMultiCurrency() == false);
}

TEST_F(WalletTest, WorthIsReleasedInProportion) {
    Wallet w = premiumWallet(3, 0, 0, 100);
    // One of three purchased units carries 33 of the 100 cents; the rest stays.
    EXPECT_EQ(w.spend(price({{"premium", 1}}), "").worthSpent.getAmount("premium"), 33);
    EXPECT_EQ(w.boughtWorth().getAmount("premium"), 67);
    // The last units release all that is left, not a cent less.
    EXPECT_EQ(w.spend(price({{"premium", 2}}), "").worthSpent.getAmount("premium"), 67);
    EXPECT_EQ(w.boughtWorth().getAmount("premium"), 0);
}

TEST_F(WalletTest, SpendInOrderEarnedFirst) {
    Wallet w = premiumWallet(10, 10, 10, 0);
    auto r = w.spendInOrder(price({{"premium", 15}}), 0, "");
    EXPECT_EQ(r.fromEarned.getAmount("premium"), 10);
    EXPECT_EQ(r.fromBought.getAmount("premium"), 5);
    EXPECT_EQ(r.fromClient.getAmount("premium"), 0);
}

TEST_F(WalletTest, ShortBalanceChangesNothing) {
    Wallet w = premiumWallet(5, 0, 0, 50);
    auto check = w.canSpend(price({{"premium", 8}, {"gold", 2}}), "build");
    EXPECT_FALSE(check.canSpend);
    EXPECT_EQ(check.purchaseType, "build");
    EXPECT_EQ(check.missing.getAmount("premium"), 3);
    EXPECT_EQ(check.missing.getAmount("gold"), 2);
    EXPECT_EQ(check.missing.getAmount("regular"), 0);

    auto r = w.spend(price({{"premium", 8}}), "build");
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.fromBought.isZero());
    EXPECT_EQ(w.boughtSpent().getAmount("premium"), 0);
    EXPECT_EQ(w.boughtWorth().getAmount("premium"), 50);

    WalletPrice negative;
    negative.addAmount("premium", -1);
    EXPECT_FATAL(w.canSpend(negative, ""), "Cannot spend a negative amount of currency");
}

TEST_F(WalletTest, MultiCurrencyCountsBoughtAndEarnedOnly) {
    Wallet w;
    w.earn(price({{"regular", 10}, {"gold", 10}}));
    EXPECT_TRUE(w.spend(price({{"regular", 1}, {"gold", 1}}), "").isMultiCurrency());
    w.addClientPurchase(price({{"premium", 5}}), price({{"premium", 100}}));
    EXPECT_FALSE(w.spend(price({{"regular", 1}, {"premium", 1}}), "").isMultiCurrency());
}

TEST_F(WalletTest, ConvertedPurchaseMovesWorth) {
    Wallet w;
    w.addBoughtWorth(price({{"regular", 300}, {"premium", 50}}));
    w.addConvertedPurchase(price({{"premium", 2}}), 1, 200);
    EXPECT_EQ(w.boughtWorth().getAmount("regular"), 100);
    EXPECT_EQ(w.boughtWorth().getAmount("premium"), 250);
    EXPECT_EQ(w.client().getAmount("premium"), 2);
    w.addConvertedPurchase(WalletPrice(), 0, 1000);
    EXPECT_EQ(w.boughtWorth().getAmount("regular"), 350);
    EXPECT_EQ(w.boughtWorth().getAmount("premium"), 0);
    w.addConvertedPurchase(WalletPrice(), 7, 1000);
    EXPECT_EQ(w.boughtWorth().getAmount("regular"), 350);
}

TEST_F(WalletTest, ClearCurrency) {
    Wallet w;
    w.earn(price({{"event", 9}}));
    w.addClientPurchase(price({{"event", 4}}), WalletPrice());
    w.spend(price({{"event", 2}}), "");
    w.clearCurrency("event");
    EXPECT_EQ(w.earned().getAmount("event"), 0);
    EXPECT_EQ(w.earnedSpent().getAmount("event"), 0);
    EXPECT_EQ(w.getAmount("event"), 2);  // the client pool stays
    EXPECT_FATAL(w.clearCurrency("regular"), "Can't clear basic currency type 'regular!'");
    EXPECT_FATAL(w.clearCurrency("premium"), "Can't clear basic currency type 'premium!'");
}

TEST_F(WalletTest, ValidationRejectsOverspentPools) {
    KestrinMessages::Wallet msg;
    price({{"silver", 3}}).save(*msg.mutable_earned_spent());
    Wallet w;
    w.load(msg);
    EXPECT_FATAL(w.validateAndNotify(), "Invalid wallet earned");
}

TEST_F(WalletTest, SaveAndLoad) {
    KestrinMessages::Wallet in;
    price({{"premium", 20}}).save(*in.mutable_bought());
    auto* tx = in.add_latent_transactions();
    tx->set_transaction_id("t2");
    tx->set_timestamp(11);
    tx->set_timeout(12);
    tx->set_purchase_type("gacha");
    price({{"premium", 3}}).save(*tx->mutable_from_bought());
    price({{"gold", 4}}).save(*tx->mutable_from_earned());
    auto* bare = in.add_latent_transactions();
    bare->set_transaction_id("t1");

    Wallet w;
    w.load(in);
    w.earn(price({{"gold", 6}}));
    KestrinMessages::Wallet out;
    w.save(out);
    EXPECT_TRUE(out.has_client_spent());
    EXPECT_EQ(out.client_spent().amounts_size(), 6);
    ASSERT_EQ(out.latent_transactions_size(), 2);
    EXPECT_EQ(out.latent_transactions(0).transaction_id(), "t1");  // ascending id
    EXPECT_FALSE(out.latent_transactions(0).has_from_bought());
    EXPECT_TRUE(out.latent_transactions(0).has_purchase_type());

    Wallet back;
    back.load(out);
    const auto& t2 = back.latentTransactions().at("t2");
    EXPECT_EQ(t2.fromBought.getAmount("premium"), 3);
    EXPECT_EQ(t2.fromBought.getAmount("gold"), 0);
    EXPECT_EQ(t2.fromEarned.getAmount("gold"), 4);
    EXPECT_EQ(t2.timeout, 12);
    EXPECT_EQ(back.getAmount("premium"), 20);
    EXPECT_EQ(back.getAmount("gold"), 6);
}

TEST_F(WalletTest, ValidatedChangesPostOneNote) {
    NoteCounter notes;
    Wallet w;
    w.earn(price({{"premium", 10}}));
    EXPECT_EQ(notes.count, 1);
    EXPECT_EQ(notes.last, &w);
    w.spend(price({{"premium", 4}}), "");
    EXPECT_EQ(notes.count, 2);
    w.spend(price({{"premium", 40}}), "");  // refused: no note
    w.addClientPurchase(price({{"premium", 1}}), WalletPrice());
    w.addBoughtWorth(price({{"premium", 1}}));
    w.clearCurrency("gold");
    EXPECT_EQ(notes.count, 2);
}

TEST_F(WalletTest, TransactionSummary) {
    NoteCounter notes;
    Wallet w;
    w.addBoughtWorth(price({{"premium", 70}}));
    w.applyTransactionSummary(Vrn::JsonMap(R"({"Currency":{"1":{"Q":50},"0":7,"99":{"Q":3},"2":{}},
                                               "CurrencyWorth":{"1":{"Q":9}},"Items":{"x":1}})"));
    EXPECT_EQ(w.bought().getAmount("premium"), 50);
    EXPECT_EQ(w.bought().getAmount("regular"), 7);
    EXPECT_EQ(w.bought().getAmount("bronze"), 0);             // empty object: its own value, not a number
    EXPECT_EQ(w.boughtWorth().getAmount("premium"), 70);      // no plain worth values: kept
    EXPECT_EQ(notes.count, 1);

    w.applyTransactionSummary(Vrn::JsonMap(R"({"CurrencyWorth":{"1":1200,"4":30}})"));
    EXPECT_EQ(w.bought().getAmount("premium"), 50);  // no "Currency": bought currency stays
    EXPECT_EQ(w.boughtWorth().getAmount("premium"), 1200);
    EXPECT_EQ(w.boughtWorth().getAmount("gold"), 30);

    w.applyTransactionSummary(Vrn::JsonMap(R"({"Currency":{}})"));
    EXPECT_TRUE(w.bought().isZero());

    EXPECT_FATAL(w.applyTransactionSummary(Vrn::JsonMap(R"({"Currency":{"abc":1}})")), "Invalid conversion from 'abc'");
}

TEST_F(WalletTest, SummaryBelowWhatWasSpentIsFatal) {
    Wallet w;
    w.applyTransactionSummary(Vrn::JsonMap(R"({"Currency":{"1":10}})"));
    w.spend(price({{"premium", 8}}), "");
    EXPECT_FATAL(w.applyTransactionSummary(Vrn::JsonMap(R"({"Currency":{"1":5}})")), "Invalid wallet bought");
}
