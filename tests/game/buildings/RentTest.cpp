#include "RentFixture.h"

#include <typeinfo>

#include "DateLimitRent.h"
#include "QuantityLimitRent.h"
#include "RegularRent.h"

using namespace Vrn;

namespace RentTest {
namespace {

class RentTest : public RentFixture {};

constexpr const char* kHourly = R"({"buildingID": "shop", "interval": 100, "amount": [10], "currencyType": ["regular"]})";

// --- The manager -------------------------------------------------------------------------------

TEST_F(RentTest, ManagerChoosesTheKindByClassNameThenClassThenRegular)
{
    rents(R"([
        {"buildingID": "a", "className": "DateLimitRent", "class": "QuantityLimitRent", "expirationDate": "1/2/2030"},
        {"buildingID": "b", "className": "", "class": "QuantityLimitRent"},
        {"buildingID": "c"},
        {"buildingID": "d", "className": "regularRent"},
        {"buildingID": "e", "class": "Landmark"}])");
    auto& manager = RentManager::instance();
    const struct {
        const char* id;
        const std::type_info& kind;
    } cases[] = {{"a", typeid(DateLimitRent)}, {"b", typeid(QuantityLimitRent)}, {"c", typeid(RegularRent)}};
    for (const auto& c : cases) {
        std::unique_ptr<Rent> rent(manager.newObjectForId(c.id));
        EXPECT_EQ(typeid(*rent), c.kind) << c.id;
    }
    EXPECT_FATAL(manager.newObjectForId("d"), "Invalid className 'regularRent' for Rent");
    EXPECT_FATAL(manager.newObjectForId("e"), "Invalid className 'Landmark' for Rent");
}

TEST_F(RentTest, ManagerRejectsEmptyIdsAndAnEmptySection)
{
    rents(R"({"shop": {"interval": 5}})");
    EXPECT_FATAL(RentManager::instance().newObjectForId(""),
                 "Empty id in virtual Vrn::Rent *Vrn::RentManager::newObjectForId(const std::string &) const");
    rents("{}");
    EXPECT_FATAL(RentManager::instance().newObjectForId("shop"), "All configs empty for BuildingRent");
}

TEST_F(RentTest, ManagerKeepsOneOfRepeatedIdsAndReportsIt)
{
    rents(R"([{"buildingID": "shop", "interval": 5}, {"buildingID": "shop", "interval": 7},
              {"buildingID": "inn", "interval": 9}])");
    EXPECT_TRUE(log.contains("Length does not match; Duplicate IDs in BuildingRent?"));
    EXPECT_EQ(RentManager::instance().getIds(), (std::set<std::string>{"inn", "shop"}));
    EXPECT_TRUE(RentManager::instance().hasConfig("shop"));
}

TEST_F(RentTest, BuildingWithoutRecordGetsARentThatNeverPays)
{
    rents(R"({"shop": {"interval": 5, "xp": 1}})");
    std::unique_ptr<Rent> rent(RentManager::instance().newObjectForId("tower"));
    EXPECT_EQ(typeid(*rent), typeid(RegularRent));
    EXPECT_FALSE(rent->paysSomething());
    rent->passTime(1000);
    EXPECT_TRUE(rent->countdown().isComplete());
    EXPECT_FALSE(rent->isReady());
}

TEST_F(RentTest, NewObjectsAreIndependentAndConfigsShared)
{
    rents((std::string("{\"shop\": ") + kHourly + "}").c_str());
    auto& manager = RentManager::instance();
    std::unique_ptr<Rent> first(manager.newObjectForId("shop"));
    std::unique_ptr<Rent> second(manager.newObjectForId("shop"));
    first->passTime(60);
    EXPECT_EQ(first->countdown().getRemaining(), 40);
    EXPECT_EQ(second->countdown().getRemaining(), 100);
    EXPECT_EQ(manager.getConfig("shop"), manager.getConfig("shop"));
    EXPECT_EQ(manager.getConfig("shop")->interval(), 100);
}

// --- Reading the record ------------------------------------------------------------------------

TEST_F(RentTest, RecordKeysAndDefaults)
{
    auto plain = rentOf(R"({"buildingID": "shop", "interval": 60, "fastFinishCost": 3.9, "xp": 4,
                           "dropIds": ["always"], "eventId": "fall", "expirationString": "RENT_FIXED"})");
    EXPECT_EQ(plain->name(), "Rent");
    EXPECT_EQ(plain->queuedCollections(), 1);
    EXPECT_EQ(plain->payoutToken(), "RENTBUILDING_PAYS_LABEL");
    EXPECT_EQ(plain->fastFinishCost(), 3);
    EXPECT_EQ(plain->expirationText(), "Ends soon");
    EXPECT_EQ(plain->expiryLabel(), "Ends soon");
    EXPECT_EQ(plain->dropIds(), std::vector<std::string>{"always"});
    EXPECT_EQ(plain->countdown().getTotal(), 60);
    EXPECT_EQ(plain->countdown().getRemaining(), 60);
    EXPECT_EQ(plain->expirationCountdown().getTotal(), 0);

    auto named = rentOf(R"({"buildingID": "shop", "name": "Stall", "payoutToken": "PAYS", "queuedCollections": 4,
                           "amount": [3, 0], "currencyType": ["premium", "gold"]})");
    EXPECT_EQ(named->name(), "Stall");
    EXPECT_EQ(named->payoutToken(), "PAYS");
    EXPECT_EQ(named->amounts().getAmount("premium"), 3);
}

TEST_F(RentTest, BadRecordsStopTheLoad)
{
    const struct {
        const char* record;
        const char* message;
    } cases[] = {
        {R"({"buildingID": "shop", "amount": [1, 2], "currencyType": ["regular"]})",
         "shop's rent's amount & currency type counts don't match"},
        {R"({"buildingID": "shop", "amount": [-1], "currencyType": ["gold"]})", "shop's rent has a negative price for gold"},
        {R"({"buildingID": "shop", "fastFinishCost": -2})", "shop's rent has negative fastFinishCost"},
        {R"({"buildingID": "shop", "className": "DateLimitRent", "expirationDate": "soon"})",
         "shop's rent expiration date format is wrong"},
    };
    for (const auto& c : cases) EXPECT_FATAL(rentOf(c.record), c.message) << c.record;
}

TEST_F(RentTest, TooltipImageFollowsTheFlagTheImageOrTheCurrency)
{
    auto& currencies = ZOCurrencies::instance();
    const struct {
        const char* record;
        std::string tooltip;
        bool custom;
    } cases[] = {
        {R"({"customTooltip": true, "tooltip": "mine.png"})", GameLogicParameters::instance().tooltipBg, true},
        {R"({"tooltip": "mine.png"})", "mine.png", false},
        {R"({"tooltip": "mine.png", "queuedCollections": 2, "interval": 5})", "mine.png", true},
        {R"({"amount": [5, 2], "currencyType": ["regular", "gold"]})", currencies.getTooltip("gold"), false},
        {R"({"amount": [0], "currencyType": ["premium"]})", currencies.getTooltip("regular"), false},
    };
    for (const auto& c : cases) {
        auto rent = rentOf(c.record);
        EXPECT_EQ(rent->tooltip(), c.tooltip) << c.record;
        EXPECT_EQ(rent->customTooltip(), c.custom) << c.record;
    }
}

// --- Periods and the queue ---------------------------------------------------------------------

TEST_F(RentTest, SinglePayoutWaitsAtZeroUntilCollected)
{
    auto rent = rentOf(kHourly);
    rent->passTime(60);
    EXPECT_FALSE(rent->isReady());
    rent->passTime(60);
    EXPECT_TRUE(rent->isReady());
    rent->passTime(500);
    EXPECT_EQ(rent->countdown().getRemaining(), 0);
    EXPECT_EQ(rent->payoutsWaiting(), 0);

    const auto reward = rent->collect(false);
    ASSERT_TRUE(reward);
    EXPECT_EQ(player.granted.size(), 1u);
    EXPECT_EQ(grantedRegular(), 10);
    EXPECT_EQ(rent->countdown().getRemaining(), 100);
    EXPECT_EQ(rent->payoutsWaiting(), 0);
    EXPECT_FALSE(rent->isReady());
}

TEST_F(RentTest, QueueCountsPeriodsUpToItsLimitAndCarriesTheOvershoot)
{
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 100, "queuedCollections": 3, "xp": 2})");
    rent->passTime(130);  // one whole period, then 30 s
    EXPECT_EQ(rent->payoutsWaiting(), 1);
    EXPECT_EQ(rent->countdown().getRemaining(), 70);
    rent->passTime(80);  // runs out 10 s into the step
    EXPECT_EQ(rent->payoutsWaiting(), 2);
    EXPECT_EQ(rent->countdown().getRemaining(), 90);
    EXPECT_TRUE(rent->isReady());

    // Ten periods away: the queue is full and stays so; the countdown runs out and waits.
    auto away = rentOf(R"({"buildingID": "shop", "interval": 100, "queuedCollections": 3, "xp": 2})");
    away->passTime(1030);
    EXPECT_EQ(away->payoutsWaiting(), 3);
    EXPECT_EQ(away->countdown().getRemaining(), 70);
    away->passTime(80);
    EXPECT_EQ(away->payoutsWaiting(), 3);
    EXPECT_EQ(away->countdown().getRemaining(), 0);
}

TEST_F(RentTest, CollectingAFullQueuePaysOneAtATimeOrAllAtOnce)
{
    auto one = rentOf(R"({"buildingID": "shop", "interval": 100, "queuedCollections": 3, "amount": [1],
                         "currencyType": ["regular"]})");
    one->passTime(300);
    ASSERT_EQ(one->payoutsWaiting(), 3);
    one->collect(false);  // the queue was full: the period restarts
    EXPECT_EQ(one->payoutsWaiting(), 2);
    EXPECT_EQ(one->countdown().getRemaining(), 100);
    one->passTime(40);
    one->collect(false);  // the running period is left alone
    EXPECT_EQ(one->payoutsWaiting(), 1);
    EXPECT_EQ(one->countdown().getRemaining(), 60);
    EXPECT_EQ(grantedRegular(), 2);

    player.granted.clear();
    env.events.clear();
    auto all = rentOf(R"({"buildingID": "shop", "interval": 100, "queuedCollections": 3, "amount": [1],
                         "currencyType": ["regular"], "collectAllQueued": true})");
    all->passTime(300);
    all->collect(false);
    EXPECT_EQ(player.granted.size(), 3u);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"rentCollected", "rentCollected", "rentCollected"}));
    EXPECT_EQ(all->payoutsWaiting(), 0);
    EXPECT_EQ(all->countdown().getRemaining(), 100);
    EXPECT_FALSE(all->isReady());
}

TEST_F(RentTest, ZeroIntervalWithAQueueIsReportedAndQueuesNothing)
{
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 0, "queuedCollections": 3, "xp": 1})");
    EXPECT_TRUE(log.contains("shop's rent has no interval"));
    EXPECT_NO_THROW(rent->passTime(50));
    EXPECT_EQ(rent->payoutsWaiting(), 0);
    EXPECT_TRUE(rent->isReady());
}

TEST_F(RentTest, FastFinishCountsTheRunningPeriodAndPricesItsShare)
{
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 100, "fastFinishCost": 10, "xp": 3})");
    rent->passTime(60);
    EXPECT_EQ(rent->fastFinishPrice().getAmount("premium"), 4);
    EXPECT_EQ(rent->fastFinishPrice().getAmount("regular"), 0);
    rent->collect(true);
    ASSERT_EQ(player.granted.size(), 1u);
    EXPECT_EQ(player.granted[0].m_xp, 3);
    EXPECT_EQ(rent->payoutsWaiting(), 0);
    EXPECT_EQ(rent->countdown().getRemaining(), 100);

    auto cheap = rentOf(R"({"buildingID": "shop", "interval": 600, "fastFinishCost": 7, "xp": 1})");
    cheap->passTime(599);
    EXPECT_EQ(cheap->fastFinishPrice().getAmount("premium"), 1);
    auto free = rentOf(R"({"buildingID": "shop", "interval": 600, "xp": 1})");
    EXPECT_EQ(free->fastFinishPrice().getAmount("premium"), 0);
}

// --- What a payout gives -----------------------------------------------------------------------

TEST_F(RentTest, PayoutGivesCurrenciesXpAndDropsAndReportsIt)
{
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 10, "xp": 7, "amount": [5], "currencyType": ["regular"],
                          "dropIds": ["always"]})");
    rent->passTime(10);
    rent->collect(false);
    ASSERT_EQ(player.granted.size(), 1u);
    EXPECT_EQ(player.granted[0].m_xp, 7);
    EXPECT_EQ(player.granted[0].currencies.getAmount("regular"), 5);
    EXPECT_EQ(player.granted[0].loot.at("gem"), 2);
    ASSERT_EQ(env.events.size(), 1u);
    const auto& event = env.events[0];
    EXPECT_EQ(event.name, "rentCollected");
    EXPECT_EQ(event.object, "shop");
    EXPECT_EQ(event.taxonomy.getString("kingdom"), "buildings");
    EXPECT_EQ(event.taxonomy.getString("phylum"), "shop");
    EXPECT_TRUE(log.contains("Rent is not associate with its Rent building (shop)."));
}

TEST_F(RentTest, EventXpOnlyForTheCurrentEvent)
{
    const struct {
        const char* current;
        int64_t xp;
        int64_t eventXp;
    } cases[] = {{"", 6, 0}, {"winter", 6, 0}, {"fall", 0, 6}};
    for (const auto& c : cases) {
        enterEvent(c.current);
        auto rent = rentOf(R"({"buildingID": "shop", "interval": 10, "xp": 6, "eventId": "fall"})");
        const auto reward = rent->makePayout();
        const auto flat = reward->flatten(false);
        EXPECT_EQ(flat->m_xp, c.xp) << c.current;
        EXPECT_EQ(flat->m_eventXp, c.eventXp) << c.current;
    }
}

// --- Expiry ------------------------------------------------------------------------------------

TEST_F(RentTest, LifetimeEndsTheRentButEarnedPayoutsArePaidOnce)
{
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 100, "queuedCollections": 3, "expirationTime": 250,
                          "amount": [1], "currencyType": ["regular"]})");
    rent->restartExpiration();
    EXPECT_FALSE(rent->passTime(200));
    EXPECT_EQ(rent->payoutsWaiting(), 2);
    EXPECT_TRUE(rent->passTime(100));
    EXPECT_TRUE(rent->isExpired());
    EXPECT_EQ(rent->payoutsWaiting(), 3);  // earned before the lifetime ran out
    rent->passTime(500);
    EXPECT_EQ(rent->payoutsWaiting(), 3);  // nothing accrues after it
    EXPECT_TRUE(rent->isReady());
    EXPECT_FALSE(rent->isFinished());
    rent->collect(false);  // an expired rent pays everything waiting at once
    EXPECT_EQ(grantedRegular(), 3);
    EXPECT_TRUE(rent->isFinished());
    EXPECT_FALSE(rent->isReady());
}

TEST_F(RentTest, FinalRentCompletesItsRunningPeriodOnce)
{
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 100, "expirationTime": 150, "paysFinalRent": true,
                          "xp": 1})");
    rent->restartExpiration();
    rent->passTime(100);
    rent->collect(false);
    rent->passTime(60);  // expires 10 s into the second period
    EXPECT_TRUE(rent->isExpired());
    EXPECT_FALSE(rent->isFinished());
    EXPECT_FALSE(rent->isReady());
    rent->passTime(40);
    EXPECT_TRUE(rent->isReady());
    rent->collect(false);
    EXPECT_EQ(player.granted.size(), 2u);
    EXPECT_TRUE(rent->isFinished());
    rent->passTime(100);
    EXPECT_FALSE(rent->isReady());
}

TEST_F(RentTest, NoLifetimeNeverExpiresAndThePredicateIsNotLatched)
{
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 10, "xp": 1, "expirationPredicate": "closed"})");
    env.bools["closed"] = false;
    rent->passTime(1e6);
    EXPECT_FALSE(rent->isExpired());
    EXPECT_EQ(rent->expiryLabel(), "Last day");
    env.bools["closed"] = true;
    EXPECT_TRUE(rent->isExpired());
    env.bools["closed"] = false;
    EXPECT_FALSE(rent->isExpired());
}

TEST_F(RentTest, DateRentExpiresAtItsDate)
{
    auto rent = rentOf(R"({"buildingID": "shop", "className": "DateLimitRent", "interval": 10, "xp": 1,
                          "expirationDate": "1/2/1970 00:10:00 UTC"})");
    auto& date = dynamic_cast<DateLimitRent&>(*rent);
    EXPECT_EQ(date.expirationMoment(), 86400 + 600);
    EXPECT_TRUE(rent->showsExpiryClock());
    EXPECT_EQ(rent->expiryLabel(), "Until 1/2");
    env.now = 86400;
    EXPECT_EQ(rent->secondsUntilExpiry(), 600);
    EXPECT_FALSE(rent->isExpired());
    env.now = 86400 + 600;
    EXPECT_TRUE(rent->isExpired());
    EXPECT_EQ(rent->secondsUntilExpiry(), 0);
    env.now = 0;
    EXPECT_TRUE(rent->isExpired());  // latched
}

TEST_F(RentTest, QuantityRentCountsCollectionsNotPayouts)
{
    auto none = rentOf(R"({"buildingID": "shop", "className": "QuantityLimitRent", "interval": 10, "xp": 1})");
    EXPECT_TRUE(none->isExpired());
    EXPECT_FALSE(none->showsExpiryClock());

    auto rent = rentOf(R"({"buildingID": "shop", "className": "QuantityLimitRent", "interval": 10, "xp": 1,
                          "maxDrop": 3, "queuedCollections": 3, "collectAllQueued": true})");
    EXPECT_EQ(rent->expiryLabel(), "3 payouts left");
    rent->passTime(30);
    rent->collect(false);
    EXPECT_EQ(player.granted.size(), 3u);
    auto& quantity = dynamic_cast<QuantityLimitRent&>(*rent);
    EXPECT_EQ(quantity.collectionsMade(), 1);
    EXPECT_EQ(rent->expiryLabel(), "2 payouts left");
    rent->passTime(10);
    rent->collect(false);
    EXPECT_EQ(rent->expiryLabel(), "1 payout left");
    rent->passTime(10);
    rent->collect(false);
    EXPECT_TRUE(rent->isExpired());
    EXPECT_TRUE(rent->isFinished());
}

TEST_F(RentTest, LifetimeLabelsByDaysLeft)
{
    const struct {
        int64_t left;
        const char* label;
    } cases[] = {{86399, "Last day"}, {86400, "1 day left"}, {172799, "1 day left"}, {172800, "2 days left"},
                 {600000, "6 days left"}};
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 10, "expirationTime": 1000000})");
    for (const auto& c : cases) {
        KestrinMessages::Rent saved;
        saved.set_expiration_remaining(c.left);
        rent->loadValues(saved);
        EXPECT_EQ(rent->expiryLabel(), c.label) << c.left;
    }
}

// --- Saving ------------------------------------------------------------------------------------

TEST_F(RentTest, SaveAndLoadKeepTheState)
{
    auto rent = rentOf(R"({"buildingID": "shop", "className": "QuantityLimitRent", "interval": 100, "maxDrop": 9,
                          "queuedCollections": 3, "expirationTime": 1000, "xp": 1})");
    rent->restartExpiration();
    rent->passTime(250.7);
    rent->collect(false);
    KestrinMessages::Rent saved;
    rent->saveValues(saved);
    EXPECT_EQ(saved.interval_remaining(), 49);
    EXPECT_EQ(saved.expiration_remaining(), 749);
    EXPECT_EQ(saved.queued_collections(), 1);
    EXPECT_EQ(saved.drop_count(), 1);
    EXPECT_FLOAT_EQ(saved.drop_roll().roll(), rent->roll());

    auto loaded = rentOf(R"({"buildingID": "shop", "className": "QuantityLimitRent", "interval": 100, "maxDrop": 9,
                            "queuedCollections": 3, "expirationTime": 1000, "xp": 1})");
    loaded->loadValues(saved);
    EXPECT_EQ(loaded->countdown().getRemaining(), 49);
    EXPECT_EQ(loaded->expirationCountdown().getRemaining(), 749);
    EXPECT_EQ(loaded->payoutsWaiting(), 1);
    EXPECT_EQ(dynamic_cast<QuantityLimitRent&>(*loaded).collectionsMade(), 1);
    EXPECT_FLOAT_EQ(loaded->roll(), rent->roll());
}

TEST_F(RentTest, LoadClampsToTheCurrentRecordAndFillsMissingFields)
{
    auto rent = rentOf(R"({"buildingID": "shop", "interval": 50, "expirationTime": 100, "xp": 1})");
    KestrinMessages::Rent longer;
    longer.set_interval_remaining(80);
    longer.set_expiration_remaining(400);
    longer.set_queued_collections(0);
    rent->loadValues(longer);
    EXPECT_EQ(rent->countdown().getRemaining(), 50);
    EXPECT_EQ(rent->expirationCountdown().getRemaining(), 100);
    EXPECT_EQ(rent->payoutsWaiting(), 0);

    KestrinMessages::Rent old;  // field 1 at 0, no field 5, no roll
    rent->loadValues(old);
    EXPECT_EQ(rent->countdown().getRemaining(), 0);
    EXPECT_EQ(rent->payoutsWaiting(), 1);
    EXPECT_TRUE(rent->isReady());
    rent->collect(false);
    EXPECT_EQ(player.granted.size(), 1u);
    EXPECT_EQ(rent->payoutsWaiting(), 0);
    EXPECT_FALSE(rent->isReady());
}

}  // namespace
}  // namespace RentTest
