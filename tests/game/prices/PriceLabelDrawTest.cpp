#include <gtest/gtest.h>

#include "PriceLabel.h"
#include "PriceUtils.h"
#include "ViewTestSupport.h"
#include "ZOCurrencies.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/scene_ptr.h"
#include "core/ConfigurationSet.h"
#include "model/Wallet.h"
#include "support/LogCapture.h"
#include "view/FontRegistry.h"
#include "view/Label.h"
#include "view/Sprite.h"

using namespace Vrn;

namespace {

// A price label put on screen as a shop cell shows it: its icon, then its amount text.
class PriceLabelDrawTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::installTestFont();
        viewtest::writeCacheFile("GameLocalData.json", R"({"ENGINE_NUMSEP_THOUSANDS": {"en_US": ","}})");
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"event", 2}, {"bronze", 3}, {"silver", 4}, {"gold", 5}});
        auto& set = ConfigurationSet::getInstance();
        set.clear();
        set.setSection("FontMap", JsonArray("[]").node());
        FontRegistry::loadFontMap();
        set.setSection("CurrencyThreshold", JsonArray(R"([{"amount": 100}])").node());
        set.setSection("ShardThreshold", JsonArray(R"([{"amount": 10}])").node());
        ZOCurrencies::instance().init();
    }
    void TearDown() override
    {
        ConfigurationSet::getInstance().clear();
        JsonCache::registry().clear();
        ViewTest::TearDown();
    }

    // Pixels of the surface's columns [x0, x1) that pass the test.
    int countPixels(int x0, int x1, bool (*test)(const std::vector<uint8_t>&))
    {
        const auto all = context().readPixels(0, 0, 64, 64);
        int n = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = std::size_t(y * 64 + x) * 4;
                n += test({all[i], all[i + 1], all[i + 2], all[i + 3]}) ? 1 : 0;
            }
        return n;
    }

    TestSupport::LogCapture log;
};

TEST_F(PriceLabelDrawTest, ShowsTheIconAndTheSeparatedAmount)
{
    viewtest::writePng("tvk_hard_currency_large.png", 12, 12, 255, 0, 0);
    const PriceLabel priceLabel(makeWalletPrice(20, 1500));
    ASSERT_EQ(priceLabel.text(), "1,500");

    scene_ptr<sg::Node> cell(sg::Node::make());
    Sprite* icon = Sprite::createFromJson(JsonMap("{\"image\": \"" + priceLabel.icon() + "\", \"force-sync\": true}"));
    ASSERT_TRUE(icon);
    icon->setAnchor(sg::Vec2(0, 0));
    icon->setLayoutSize(12, 12);
    icon->setPositionFromVec2(sg::Vec2(0, 26));
    cell->attachChild(icon);
    scene_ptr<Label> amount = Label::create(priceLabel.text(), "TestSans", 14, 0, Label::Sync);
    ASSERT_TRUE(amount);
    amount->setFontColor(sg::Color3B(255, 255, 255));
    amount->setAnchor(sg::Vec2(0, 0));
    amount->setPositionFromVec2(sg::Vec2(14, 24));
    cell->attachChild(amount.get());
    EXPECT_EQ(amount->getText(), "1,500");
    const float separated = amount->getContentSize().width;
    EXPECT_GT(separated, Label::create("1500", "TestSans", 14, 0, Label::Sync)->getContentSize().width);

    drawFrame(cell.get());
    EXPECT_GE(countPixels(0, 12, [](const std::vector<uint8_t>& p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; }),
              100);
    EXPECT_GT(countPixels(14, 64, [](const std::vector<uint8_t>& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }),
              10);
    EXPECT_EQ(countPixels(14, 64, [](const std::vector<uint8_t>& p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; }), 0);
    EXPECT_EQ(context().takeError(), 0u);
}

}  // namespace
