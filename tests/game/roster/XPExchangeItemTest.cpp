// Experience items offered to a hero: usable items and bonuses by class, truncation, held counts.

#include <gtest/gtest.h>

#include <map>

#include "ProgressionTables.h"
#include "XPExchangeClassFactory.h"
#include "XPExchangeItem.h"
#include "XPExchangeRateFactory.h"

namespace {

using namespace Vrn;

class XPExchangeItemTest : public TestSupport::ProgressionTables {
protected:
    void SetUp() override
    {
        section("XPExchangeRate", R"([{"lootId": "tome", "baseXp": 100}, {"lootId": "scroll", "baseXp": 3},
                                      {"lootId": "note"}, {"lootId": "book", "baseXp": 100}])");
        section("XPExchangeClass", R"([{"classId": "half", "itemList": ["tome", "scroll"], "bonusAmount": 0.5},
                                       {"classId": "quarter", "itemList": ["scroll"], "bonusAmount": 0.25},
                                       {"classId": "only", "itemList": ["tome"], "bonusAmount": 0.5, "canUseAllItems": false},
                                       {"classId": "none", "canUseAllItems": false}])");
        XPExchangeRateFactory::instance().reload();
        XPExchangeClassFactory::instance().reload();
    }

    // loot id -> (count, bonus, xp per item), in list order.
    std::vector<std::tuple<std::string, int64_t, float, int64_t>> items(const char* classId)
    {
        std::vector<std::tuple<std::string, int64_t, float, int64_t>> out;
        const auto count = [this](const std::string& id) { return held.count(id) ? held.at(id) : 0; };
        for (const XPExchangeItem& item : XPExchangeItem::listFor(*XPExchangeClassFactory::instance().getConfig(classId), count))
            out.emplace_back(item.rate->lootId(), item.count, item.bonus, item.xpPerItem);
        return out;
    }

    std::map<std::string, int64_t> held{{"tome", 2}, {"note", 7}};
};

TEST_F(XPExchangeItemTest, ClassDecidesUsableItemsAndBonus)
{
    using Row = std::tuple<std::string, int64_t, float, int64_t>;
    EXPECT_EQ(items("half"), (std::vector<Row>{{"book", 0, 0.0f, 100}, {"note", 7, 0.0f, 1}, {"scroll", 0, 0.5f, 4},
                                               {"tome", 2, 0.5f, 150}}))
        << "ascending loot id; unheld items listed with 0; a rate without baseXp gives 1";
    EXPECT_EQ(std::get<3>(items("quarter")[2]), 3) << "0.25 on 3 truncates to 3";
    EXPECT_EQ(items("only"), (std::vector<Row>{{"tome", 2, 0.0f, 100}})) << "listed items only, without bonus";
    EXPECT_TRUE(items("none").empty());
}

TEST_F(XPExchangeItemTest, TotalIsHeldCountTimesValue)
{
    const auto count = [this](const std::string& id) { return held.count(id) ? held.at(id) : 0; };
    const auto list = XPExchangeItem::listFor(*XPExchangeClassFactory::instance().getConfig("half"), count);
    EXPECT_EQ(XPExchangeItem::totalXp(list), 7 * 1 + 2 * 150);
}

}  // namespace
