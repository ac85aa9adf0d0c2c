#include "LootFixture.h"

#include "LootDrop.h"
#include "RewardList.h"
#include "Torvik.pb.h"
#include "common/CLog.h"
#include "model/ModelFixtures.h"
#include "protobuf/TorvikSchema.h"

using namespace Vrn;
namespace KM = KestrinMessages;

namespace {

class RewardTest : public TestSupport::LootFixture {
protected:
    void SetUp() override
    {
        LootFixture::SetUp();
        TorvikSchema::initialize();
        tables({{"LootItem", kItems}, {"Reward", kRewards}, {"LootDrop", kDrops}});
    }

    static constexpr const char* kItems = R"([{"lootId": "gem"}, {"lootId": "ore"}])";
    static constexpr const char* kRewards = R"([
        {"rewardId": "base", "xp": 10, "currencyName": ["regular"], "currencyAmount": [100],
         "lootId": ["gem"], "lootAmount": [1], "characters": ["x"]},
        {"rewardId": "extra", "xp": 5, "eventXp": 2, "currencyName": ["gold"], "currencyAmount": [3],
         "lootId": ["ore"], "lootAmount": [2], "characters": ["y"]},
        {"rewardId": "xpOnly", "xp": 50},
        {"rewardId": "modal", "featuredModalId": "fm1"},
        {"rewardId": "modalOff", "featuredModalId": "fm2", "showFeaturedModalPredicate": "false"}])";
    static constexpr const char* kDrops = R"([{"dropId": "d", "rewardId": "extra"}, {"dropId": "none"}])";

    static RewardInfo info(const char* json)
    {
        RewardInfo record;
        record.initFromJson(JsonMap(json));
        return record;
    }
};

TEST_F(RewardTest, FlattenMergesBaseExtrasAndLootWithoutChangingTheBundle)
{
    Reward bundle = Reward::fromRewardId("base");
    EXPECT_TRUE(bundle.flag());
    EXPECT_FALSE(bundle.unbankXp());
    bundle.addReward(info(R"({"rewardId": "a", "xp": 1, "characters": ["y", "x"]})"));
    bundle.addLootDrop(*LootDropFactory::instance().getConfig("d"));
    bundle.addLootDrop(*LootDropFactory::instance().getConfig("none"));
    bundle.addLoot("gem", 4);
    bundle.addLoot("gem", 1);

    const auto flat = bundle.flatten(false);
    EXPECT_EQ(flat->m_rewardId, "base:a:extra");
    EXPECT_EQ(flat->m_xp, 16);
    EXPECT_EQ(flat->m_eventXp, 2);
    EXPECT_EQ(flat->currencies.getAmount("regular"), 100);
    EXPECT_EQ(flat->currencies.getAmount("gold"), 3);
    EXPECT_EQ(flat->loot, (std::map<std::string, int64_t>{{"gem", 6}, {"ore", 2}}));
    EXPECT_EQ(flat->m_characters, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(bundle.extraRewards().size(), 2u);
    EXPECT_EQ(bundle.flatten(false)->loot, flat->loot);

    Reward loose;
    loose.addLoot("ore", 3);
    EXPECT_EQ(loose.flatten(true)->m_rewardId, "");
    EXPECT_EQ(loose.flatten(true)->loot.at("ore"), 3);
    EXPECT_EQ(failure([] { Reward::fromRewardId("gone"); }), "Config empty for id gone in Reward");
}

TEST_F(RewardTest, EmptyMeansNoPositiveLootAndNoCurrency)
{
    EXPECT_TRUE(Reward().isEmpty());
    EXPECT_TRUE(Reward::fromRewardId("xpOnly").isEmpty());
    EXPECT_FALSE(Reward::fromRewardId("base").isEmpty());

    Reward bundle;
    bundle.addLoot("gem", 0);
    bundle.addLoot("ore", -2);
    EXPECT_TRUE(bundle.isEmpty());
    bundle.addReward(info(R"({"currencyName": ["premium"], "currencyAmount": [-1]})"));
    EXPECT_FALSE(bundle.isEmpty());

    EXPECT_TRUE(bundle.removeEmptyLoot());
    EXPECT_TRUE(bundle.extraLoot().empty());
    EXPECT_FALSE(bundle.removeEmptyLoot());
}

TEST_F(RewardTest, FeaturedModalRunsOnlyWhenNamedAndAllowed)
{
    ModelTest::TestGame game;
    EXPECT_FALSE(Reward().showFeaturedModal());
    EXPECT_FALSE(Reward::fromRewardId("base").showFeaturedModal());
    EXPECT_FALSE(Reward::fromRewardId("modalOff").showFeaturedModal());
    EXPECT_TRUE(Reward::fromRewardId("modal").showFeaturedModal());
    EXPECT_EQ(game.actions, (std::vector<std::string>{"showFeaturedModal(fm1)"}));
}

TEST_F(RewardTest, SavedBundleComesBackThroughTheSaveDocument)
{
    Reward bundle = Reward::fromRewardId("base");
    bundle.addReward(*RewardInfoFactory::instance().getConfig("extra"));
    bundle.addLoot("ore", 3);
    bundle.addLoot("gem", -1);
    bundle.setFlag(false);
    bundle.setUnbankXp(true);

    KM::Orderboard board;
    bundle.saveTo(*board.add_crates()->mutable_reward());
    KM::Orderboard parsed;
    ASSERT_TRUE(parsed.ParseFromString(board.SerializeAsString()));

    Reward loaded;
    loaded.addLoot("ore", 10);  // set, not added
    ASSERT_TRUE(loaded.loadFrom(parsed.crates(0).reward()));
    EXPECT_EQ(loaded.baseId(), "base");
    EXPECT_FALSE(loaded.flag());
    EXPECT_FALSE(loaded.unbankXp());
    EXPECT_EQ(loaded.extraLoot(), (std::map<std::string, int64_t>{{"gem", -1}, {"ore", 3}}));
    ASSERT_EQ(loaded.extraRewards().size(), 1u);
    const RewardInfo& extra = loaded.extraRewards()[0];
    EXPECT_EQ(extra.m_xp, 5);
    EXPECT_EQ(extra.m_eventXp, 2);
    EXPECT_EQ(extra.currencies.getAmount("gold"), 3);
    EXPECT_TRUE(extra.loot.empty());        // only currencies and experience survive
    EXPECT_TRUE(extra.m_characters.empty());
    EXPECT_EQ(extra.m_rewardId, "");

    const auto before = bundle.flatten(false);
    const auto after = loaded.flatten(false);
    EXPECT_EQ(after->m_xp, before->m_xp);
    EXPECT_EQ(after->currencies, before->currencies);
    EXPECT_TRUE(loaded.removeEmptyLoot());

    KM::ZOReward noBase;
    Reward().saveTo(noBase);
    EXPECT_FALSE(noBase.has_base_reward_id());
    EXPECT_TRUE(noBase.bool_4());
}

TEST_F(RewardTest, SavedBundleWhoseBaseIsGoneIsDroppedAndTheRestLoads)
{
    KM::Orderboard board;
    Reward::fromRewardId("base").saveTo(*board.add_crates()->mutable_reward());
    Reward::fromRewardId("xpOnly").saveTo(*board.add_crates()->mutable_reward());
    Reward loose;
    loose.addLoot("gem", 2);
    loose.saveTo(*board.add_crates()->mutable_reward());
    const std::string saved = board.SerializeAsString();

    tables({{"Reward", R"([{"rewardId": "xpOnly", "xp": 50}])"}});
    KM::Orderboard parsed;
    ASSERT_TRUE(parsed.ParseFromString(saved));
    std::vector<Reward> kept;
    for (const KM::CrateReward& crate : parsed.crates()) {
        Reward reward;
        if (reward.loadFrom(crate.reward())) kept.push_back(reward);
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].baseId(), "xpOnly");
    EXPECT_EQ(kept[1].extraLoot().at("gem"), 2);
    EXPECT_EQ(parsed.SerializeAsString(), saved);  // the stored save is left as it was

    bool reported = false;
    for (const auto& [entry, count] : CLog::registry())
        reported |= entry.message.find("'base'") != std::string::npos && entry.context1 == "Reward";
    EXPECT_TRUE(reported);
}

TEST_F(RewardTest, BundlesAndLookupsSurviveAReread)
{
    Reward bundle = Reward::fromRewardId("base");
    const RewardInfo held = *RewardInfoFactory::instance().getConfig("extra");
    EXPECT_EQ(bundle.flatten(false)->m_xp, 10);

    tables({{"LootItem", R"([{"lootId": "gem", "isStackOf": "ore", "stackQuantity": 2}, {"lootId": "ore"}])"},
            {"Reward", R"([{"rewardId": "base", "xp": 70, "lootId": ["gem"], "lootAmount": [3]}])"}});
    ASSERT_NE(bundle.base(), nullptr);
    EXPECT_EQ(bundle.base()->m_xp, 70);
    EXPECT_EQ(bundle.flatten(false)->m_xp, 70);
    EXPECT_EQ(bundle.base()->countLootMatching("ore"), 3);  // the new loot table: gem now stacks ore
    EXPECT_EQ(held.m_xp, 5);                                   // copies are the holder's own

    tables({{"Reward", R"([{"rewardId": "other"}])"}});
    EXPECT_EQ(failure([&] { bundle.flatten(false); }), "Config empty for id base in Reward");
}

TEST_F(RewardTest, RewardListsPickTheHighestLevelReached)
{
    tables({{"RewardList", R"([
        {"rewardListId": "low", "title": "Low", "prizeIconId": "i", "lootDropId": ["d1", 2, "d2"], "dialogId": ["x"]},
        {"rewardListId": "mid", "minPowerLevel": 50},
        {"rewardListId": "mid2", "minPowerLevel": 50},
        {"rewardListId": "high", "minPowerLevel": 90}])"}});
    const RewardList* low = RewardListFactory::instance().getConfig("low");
    EXPECT_EQ(low->title, "Low");
    EXPECT_EQ(low->prizeIconId, "i");
    EXPECT_EQ(low->minPowerLevel, 0);
    EXPECT_EQ(low->m_lootDropIds, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(low->dialogIds, (std::vector<std::string>{"x"}));

    struct Case {
        std::vector<std::string> ids;
        int64_t power;
        const char* chosen;
    };
    for (const Case& c : {Case{{"low", "mid", "high"}, 10, "low"}, Case{{"low", "mid", "high"}, 50, "mid"},
                          Case{{"high", "mid2", "mid", "low"}, 89, "mid2"}, Case{{"high", "low"}, 95, "high"},
                          Case{{"mid", "high"}, 49, ""}, Case{{}, 100, ""}}) {
        SCOPED_TRACE(c.power);
        const RewardList* list = RewardList::choose(c.ids, c.power);
        EXPECT_EQ(list ? list->rewardListId : std::string(), c.chosen);
    }
}

}  // namespace
