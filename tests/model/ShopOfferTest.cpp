#include "ModelFixtures.h"
#include "model/ShopOfferManager.h"

namespace {

using ModelTest::Environment;

class TestOffer : public Vrn::ShopOffer {
public:
    TestOffer(std::string id, bool locked) : _id(std::move(id)), _locked(locked) {}
    bool isLocked() override { return _locked; }
    std::string getId() override { return _id; }

private:
    std::string _id;
    bool _locked;
};

class ShopOfferTest : public ::testing::Test {
protected:
    static void configure(const char* section, const std::string& json)
    {
        Vrn::JsonMap document;
        document.replaceOrAdd(section, Vrn::JsonMap(json));
        Vrn::ConfigurationSet::getInstance().addJson(document);
    }

    void offer(const std::string& id, bool locked, const std::string& json)
    {
        auto made = std::make_unique<TestOffer>(id, locked);
        made->readConfig(Vrn::JsonMap(json));
        shop.addOffer(id, std::move(made));
    }

    std::vector<std::string> idsOf(int32_t index)
    {
        std::vector<std::string> ids;
        for (Vrn::ShopOffer* o : shop.getOffersForCategory(index)) ids.push_back(o->getId());
        return ids;
    }

    Environment env;
    Vrn::ShopOfferManager shop;
};

TEST_F(ShopOfferTest, FirstShopOrderEntryGivesCategoryOrderAndUnknownNamesAreDropped)
{
    Vrn::JsonMap document(R"({"ShopOrder": [
        {"categoryOrder": ["B", "nothing", "A"],
         "categories": [{"name": "A", "icon": "a.png"}, {"name": "B", "badge": "b.png"}, {"name": "C"}]},
        {"categoryOrder": ["C"]}]})");
    Vrn::ConfigurationSet::getInstance().addJson(document);
    shop.configReady();
    ASSERT_EQ(shop.getCategories().size(), 3u);
    EXPECT_EQ(shop.getCategoryOrder(), (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(shop.getCategories()[0]->separateLocked);

    configure("Shop", R"({"categories": [{"name": "X", "icon": "x.png", "badge": 3, "banner": "no.png"}]})");
    std::set<std::string> needed;
    Vrn::ShopOfferManager::addNeededFiles(needed);
    EXPECT_EQ(needed, (std::set<std::string>{"x.png"}));
}

TEST_F(ShopOfferTest, CategoryOffersMatchByClassOrGroupAndSortLockedLast)
{
    env.bools["hidden"] = false;
    Vrn::ConfigurationSet::getInstance().addJson(Vrn::JsonMap(R"({
        "Shop": {"categoryOrder": ["sep", "mixed"]},
        "ShopCategories": [{"name": "sep", "classNames": ["Deco"]},
                           {"name": "mixed", "groups": ["sale"], "separateLocked": false}]})"));
    shop.configReady();
    offer("locked1", true, R"({"class": "Deco", "sortOrder": 1, "groups": ["sale", 4]})");
    offer("open9", false, R"({"class": "Deco", "sortOrder": 9})");
    offer("invisible", false, R"({"class": "Deco", "filter": "hidden"})");
    offer("other", false, R"({"class": "Hero", "groups": ["winter"], "sortOrder": 5})");

    EXPECT_EQ(idsOf(0), (std::vector<std::string>{"open9", "locked1"}));
    EXPECT_EQ(idsOf(1), (std::vector<std::string>{"locked1"}));
    EXPECT_TRUE(idsOf(-1).empty());
    EXPECT_TRUE(idsOf(2).empty());

    EXPECT_TRUE(shop.applyPurchase("other"));
    EXPECT_FALSE(shop.applyPurchase("none"));
}

TEST_F(ShopOfferTest, OfferReadsItsPresentation)
{
    TestOffer offer("o", false);
    EXPECT_EQ(offer.filter, "true");
    EXPECT_EQ(offer.placeholderImage, "BadImage.png");
    offer.readConfig(Vrn::JsonMap(R"({"imageName": "pic.png", "badgeName": "sale.png", "name": "TOKEN"})"));
    EXPECT_EQ(offer.thumbnail, "pic.png");
    EXPECT_EQ(offer.badgeName, "sale.png");
    EXPECT_EQ(offer.name.get(), "TOKEN");
    EXPECT_TRUE(offer.passesFilter());
    offer.filter = "";
    EXPECT_FALSE(offer.passesFilter());
}

}  // namespace
