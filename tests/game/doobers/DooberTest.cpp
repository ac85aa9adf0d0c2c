#include <gtest/gtest.h>

#include <memory>

#include "Doober.h"
#include "DooberFixture.h"
#include "DooberTypes.h"

using namespace Vrn;
using namespace DooberTest;

TEST(DooberTablesTest, KindsNamesCurrenciesAndDefaults)
{
    struct Row {
        uint32_t type;
        const char* name;
        const char* currency;
    };
    const Row rows[] = {{0, "HardCurrency", "premium"}, {1, "SoftCurrency", "regular"}, {2, "SocialBronze", "bronze"},
                        {5, "EventCurrency", "event"},  {6, "OrvantaXP", ""},           {11, "Stamina", ""},
                        {13, "Action", ""},             {14, "Action", ""},             {15, "", ""}};
    for (const Row& row : rows) {
        EXPECT_EQ(floaterTypeName(FloaterType(row.type)), row.name) << row.type;
        EXPECT_EQ(floaterTypeToCurrencyType(FloaterType(row.type)), row.currency) << row.type;
    }
    EXPECT_EQ(currencyTypeToFloaterType("gold"), FloaterType::SocialGold);
    EXPECT_EQ(currencyTypeToFloaterType("xpRegular"), FloaterType::SoftCurrency);
    EXPECT_EQ(currencyTypeToSpawnMethod("premium"), DooberSpawnMethod::Split);
    EXPECT_EQ(currencyTypeToSpawnMethod("silver"), DooberSpawnMethod::Single);
    EXPECT_EQ(currencyTypeToSpawnMethod("xpRegular"), DooberSpawnMethod::Single);
    EXPECT_EQ(dooberCurrencyTypes(), (std::vector<std::string>{"regular", "premium", "bronze", "silver", "gold", "event"}));
}

class DooberStateTest : public DooberFixture {
protected:
    std::shared_ptr<Doober> make(float autocollect, const std::string& action = {})
    {
        return std::make_shared<Doober>(FloaterType::SocialBronze, DooberSpaceType::Campus, 7, "coin.png", "", action,
                                        "p", autocollect);
    }

};

TEST_F(DooberStateTest, OnlyALandedDooberIsCollectedAndOnlyOnce)
{
    auto doober = make(5.0f, "countCollect");
    EXPECT_EQ(doober->currencies().getAmount("bronze"), 7);
    EXPECT_EQ(doober->getIconName(), "invisible.png");

    doober->collect();
    EXPECT_FALSE(doober->isCollected()) << "in flight";
    doober->markLanded();
    doober->collect();
    doober->collect();
    EXPECT_TRUE(doober->isCollected());
    EXPECT_EQ(game.actions, (std::vector<std::string>{"countCollect(p)"}));
    EXPECT_EQ(notes.count("dooberTapped:SocialBronze"), 1);
    doober->markLanded();
    EXPECT_TRUE(doober->isCollected()) << "collected stays collected";
}

TEST_F(DooberStateTest, AutocollectTimerRunsOnlyAfterLanding)
{
    struct Case {
        float autocollect;
        double beforeLanding;
        std::vector<double> steps;
        bool collected;
    };
    const Case cases[] = {
        {0.0f, 0.0, {0.01}, true},
        {5.0f, 10.0, {2.0, 2.9}, false},  // time before the landing does not count
        {5.0f, 0.0, {2.0, 3.0}, true},
        {-1.0f, 0.0, {100.0}, false},  // negative: off
    };
    for (const Case& c : cases) {
        auto doober = make(c.autocollect);
        doober->passTime(c.beforeLanding);
        doober->markLanded();
        for (double step : c.steps) doober->passTime(step);
        EXPECT_EQ(doober->isCollected(), c.collected) << c.autocollect << " after " << c.beforeLanding;
    }
    auto off = make(-1.0f);
    off->markLanded();
    off->collectIfAutocollect();
    EXPECT_FALSE(off->isCollected()) << "a sweep passes a doober whose automatic collection is off";
}

TEST_F(DooberStateTest, ForceCollectWorksInFlightWithoutActionOrEvent)
{
    auto doober = make(5.0f, "countCollect");
    doober->forceCollect();
    EXPECT_TRUE(doober->isCollected());
    EXPECT_TRUE(game.actions.empty());
    EXPECT_EQ(notes.count("dooberTapped:SocialBronze"), 0);
}
