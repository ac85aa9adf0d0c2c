#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DooberFixture.h"

using namespace Vrn;
using namespace DooberTest;

class DooberAwardTest : public DooberFixture {
protected:
    void SetUp() override
    {
        DooberFixture::SetUp();
        lootItems(R"([{"lootId": "gem", "playspaceIcon": "gem_icon.png", "collectAction": "shine",
                       "collectActionParam": "x"},
                      {"lootId": "rock", "spawnsDoobs": false},
                      {"lootId": "staminaMat", "playspaceIcon": "bolt.png"}])");
    }

    static Reward reward(int64_t xp, const WalletPrice& currencies, const std::map<std::string, int64_t>& loot = {})
    {
        RewardInfo info;
        info.m_xp = xp;
        info.currencies = currencies;
        Reward bundle;
        bundle.addReward(info);
        for (const auto& [id, count] : loot) bundle.addLoot(id, count);
        return bundle;
    }

    static WalletPrice wallet(const std::map<std::string, int64_t>& amounts)
    {
        WalletPrice price;
        for (const auto& [type, amount] : amounts) price.setAmount(type, amount);
        return price;
    }

    // The queue of the campus as "kind:amount" (and ":item" for loot).
    std::vector<std::string> queued() const
    {
        std::vector<std::string> out;
        for (const DooberSpawnInfo& info : player.manager.queuedDoobers(DooberSpaceType::Campus)) {
            std::string entry = floaterTypeName(info.floaterType) + ":" + std::to_string(info.amount);
            if (!info.itemId.empty()) entry += ":" + info.itemId;
            out.push_back(entry);
        }
        return out;
    }

    std::optional<sg::Vec3> origin{sg::Vec3(1.0f, 0.0f, 2.0f)};
};

TEST_F(DooberAwardTest, QueuesExperienceThenCurrenciesInOrderWithTheirSplits)
{
    const Reward bundle = reward(50, wallet({{"gold", 3}, {"premium", 12}, {"regular", 10}, {"bronze", 7}}));
    ASSERT_TRUE(manager().awardWithDoobers(DooberSpaceType::Campus, bundle, origin, 1));
    EXPECT_EQ(queued(), (std::vector<std::string>{"OrvantaXP:50", "SoftCurrency:4", "SoftCurrency:3", "SoftCurrency:3",
                                                  "HardCurrency:1", "HardCurrency:1", "HardCurrency:5",
                                                  "HardCurrency:5", "SocialBronze:7", "SocialGold:3"}));
    const auto& records = manager().queuedDoobers(DooberSpaceType::Campus);
    EXPECT_EQ(records[0].image, "tvk_xp_extralarge.png");
    EXPECT_EQ(records[1].image, "tvk_soft_currency_extralarge.png");
    EXPECT_EQ(records[8].image, "tvk_hud_bronze_voucher_icon.png") << "vouchers have no extra-large icon";
    for (const DooberSpawnInfo& record : records) {
        EXPECT_TRUE(record.scatter);
        EXPECT_EQ(record.origin.z, 2.0f);
        EXPECT_EQ(record.autocollectTime, DooberSpawnInfo::kDefaultAutocollect);
    }
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "regular"), 10);
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "premium"), 12);
    EXPECT_EQ(notes.count("dispatched"), 0) << "awardWithDoobers leaves the queue for later";
}

TEST_F(DooberAwardTest, LevelUpQueuesNoExperienceDoober)
{
    player.levelUpOnGrant = true;
    ASSERT_TRUE(manager().awardWithDoobers(DooberSpaceType::Campus, reward(50, {}), origin, 1));
    EXPECT_TRUE(queued().empty());
}

TEST_F(DooberAwardTest, LootShowsOneDooberPerUnitOfTheReward)
{
    player.grantedLoot = {{"gem", 1}, {"rock", 2}, {"staminaMat", 2}};
    const Reward bundle = reward(0, {}, {{"gem", 3}, {"rock", 2}, {"staminaMat", 2}});
    ASSERT_TRUE(manager().awardWithDoobers(DooberSpaceType::Campus, bundle, origin, 1));
    EXPECT_EQ(queued(), (std::vector<std::string>{"Inventory:1:gem", "Inventory:0:gem", "Inventory:0:gem",
                                                  "Stamina:1:staminaMat", "Stamina:1:staminaMat"}));
    const DooberSpawnInfo& gem = manager().queuedDoobers(DooberSpaceType::Campus)[0];
    EXPECT_EQ(gem.image, "gem_icon.png");
    EXPECT_EQ(gem.collectAction, "shine");
    EXPECT_EQ(gem.collectActionParam, "x");
    EXPECT_EQ(manager().pendingItemCount(DooberSpaceType::Campus, "gem"), 1);
}

TEST_F(DooberAwardTest, FailedGrantQueuesNothing)
{
    player.failGrant = true;
    EXPECT_FALSE(manager().awardWithDoobers(DooberSpaceType::Campus, reward(5, wallet({{"regular", 3}})), origin, 1));
    EXPECT_TRUE(manager().awardWithDoobersAtBuilding(DooberSpaceType::Campus, reward(5, {}), nullptr, 1))
        << "the building form reports true all the same";
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "regular"), 0);
    EXPECT_FALSE(manager().grantWithoutDoobers(reward(5, {})));
}

TEST_F(DooberAwardTest, FloatEventsTakeTheirRecordsAndPendingAmountsOut)
{
    manager().queueDoober(DooberSpawnInfo(nullptr, DooberSpaceType::Campus, sg::Vec3(), 2, "c.png",
                                          FloaterType::SoftCurrency, "", 1.0f, "", ""));
    const std::vector<FloatEventInfo> events =
        manager().awardForFloatEvents(DooberSpaceType::Campus, reward(0, wallet({{"regular", 10}, {"gold", 3}})), 1);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, uint32_t(FloaterType::SoftCurrency));
    EXPECT_EQ(events[0].amount, 4);
    EXPECT_EQ(events[0].currencies.getAmount("regular"), 4);
    EXPECT_EQ(events[3].type, uint32_t(FloaterType::SocialGold));
    EXPECT_EQ(events[3].scale, 1.0f);
    EXPECT_EQ(events[3].camera, nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"SoftCurrency:2"})) << "earlier records stay";
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "regular"), 2) << "the HUD is not left short";
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "gold"), 0);
}

TEST_F(DooberAwardTest, RandomDropOffsetStaysWithinTheLandingDistances)
{
    for (uint32_t s = 1; s <= 10; ++s) {
        seed(s);
        const sg::Vec2 near = manager().randomDropOffset(-1.0f, 40.0f);
        const sg::Vec2 far = manager().randomDropOffset(100.0f, 40.0f);
        const float nearDistance = std::hypot(near.x, near.y), farDistance = std::hypot(far.x, far.y);
        EXPECT_NEAR(nearDistance, 1.5f, 1e-4f) << "without a play area the zoom distance is the minimum";
        EXPECT_GE(farDistance, 1.5f - 1e-4f);
        EXPECT_LE(farDistance, 5.5f + 1e-4f);
    }
}
