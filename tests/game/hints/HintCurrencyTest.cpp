// The currency list: the store hint for the two store currencies, the running event's rent
// buildings for the event currency, in source order and unsorted.
#include <string>
#include <vector>

#include "CurrencyHint.h"
#include "HintsFixture.h"
#include "RentManager.h"

namespace {

using namespace Vrn;

const std::string kUnit(1, '\x1f');

class HintCurrencyTest : public hintstest::HintsFixture {
protected:
    void SetUp() override
    {
        HintsFixture::SetUp();
        placeables(R"({
            "cafe": {"id": "cafe", "class": "RentBuilding", "name": "CAFE", "thumbnailName": "cafe_thumb.png",
                     "footprint": [1, 1]},
            "kiosk": {"id": "kiosk", "class": "RentBuilding", "name": "CAFE", "footprint": [1, 1]},
            "stall": {"id": "stall", "class": "RentBuilding", "footprint": [1, 1]}})");
        section("BuildingRent", R"({
            "cafe": {"buildingID": "cafe", "eventId": "spring", "amount": [3], "currencyType": ["event"], "tooltip": "t"},
            "kiosk": {"buildingID": "kiosk", "eventId": "winter", "amount": [3], "currencyType": ["event"], "tooltip": "t"},
            "stall": {"buildingID": "stall", "eventId": "spring", "amount": [3], "currencyType": ["regular"], "tooltip": "t"}})");
        RentManager::instance().reload();
    }
};

TEST_F(HintCurrencyTest, TheStoreCurrenciesGetTheStoreHintFirst)
{
    for (const std::string currency : {"regular", "premium"}) {
        const HintList list = hints().getHintsForLoot(HintType::Currency, currency, false);
        ASSERT_FALSE(list.empty()) << currency;
        const auto* store = dynamic_cast<const CurrencyHint*>(list.front().get());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->m_currencyId, currency);
        EXPECT_EQ(store->m_imageName, ZOCurrencies::instance().getIcon(currency));
        EXPECT_EQ(store->m_text, "Visit the store");
        EXPECT_EQ(store->m_goAction + ":" + store->m_goArguments, "showPurchaseModal:" + currency);
        EXPECT_EQ(store->m_priority, 42);
    }
}

TEST_F(HintCurrencyTest, TheEventCurrencyListsEveryRentBuildingOfTheRunningEventThatPaysIt)
{
    place("cafe", 1, 1);
    place("kiosk", 3, 1);
    place("stall", 5, 1);
    place("cafe", 7, 1);
    EXPECT_TRUE(hints().hintsForCurrency("event").empty()) << "no event is running";

    enterEvent("spring");
    const HintList list = hints().hintsForCurrency("event");
    EXPECT_EQ(goes(list), (std::vector<std::string>{"selectPlaceable:cafe" + kUnit + "0",
                                                    "selectPlaceable:cafe" + kUnit + "0"}));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0]->m_imageName, "cafe_thumb.png");
    EXPECT_EQ(list[0]->m_text, "Collect rent at Cafe");
    EXPECT_EQ(list[0]->m_priority, 10);
    EXPECT_TRUE(hints().hintsForCurrency("premium").size() == 1u) << "only the store for a store currency";
}

}  // namespace
