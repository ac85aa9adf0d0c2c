// A running action: its clock and boosts, its progress and fast-finish price, the drops it pays
// and its saved record.

#include <map>
#include <memory>
#include <string>

#include "Building.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "Torvik.pb.h"
#include "game/loot/LootFixture.h"

using namespace Vrn;
namespace KM = KestrinMessages;

namespace {

class RunningActionTest : public TestSupport::LootFixture {
protected:
    void SetUp() override
    {
        LootFixture::SetUp();
        tables({{"LootItem", R"([{"lootId": "gem"}, {"lootId": "ore"}])"},
                {"Reward", R"([{"rewardId": "gems", "lootId": ["gem"], "lootAmount": [1]},
                               {"rewardId": "ores", "lootId": ["ore"], "lootAmount": [2]}])"},
                {"LootDrop", R"([{"dropId": "always", "rewardId": "ores", "probability": 100},
                                 {"dropId": "never", "rewardId": "gems", "probability": 0}])"},
                // Free up to 30 s, then 1 premium for every 5 s more.
                {"ValueMapping", R"([{"id": "FastFinish", "points": [0, 30, 60], "values": [0, 0, 6]}])"}});
    }
    void TearDown() override
    {
        set.clear();
        CharacterActionManager::instance().reload();
        LootFixture::TearDown();
    }

    // Actions of 60 s in the building "hut" that anyone may lead, with the keys given.
    void actions(const std::map<std::string, std::string>& extraKeys)
    {
        std::string json = "[";
        for (const auto& [id, keys] : extraKeys) {
            if (json.size() > 1) json += ",";
            json += R"({"actionId": ")" + id + R"(", "actionType": "Building", "requiredBuilding": "hut",
                        "leadAnimSequenceId": "work", "validLeadType": ["All"], "validLeadId": [""],
                        "duration": 60)" + (keys.empty() ? "" : ", " + keys) + "}";
        }
        set.setSection("CharacterAction", JsonArray(json + "]").node());
        CharacterActionManager::instance().reload();
    }
    static std::shared_ptr<CharacterAction> start(const std::string& id, Placeable* building = nullptr)
    {
        auto action = std::make_shared<CharacterAction>(CharacterActionManager::instance().getShared(id), building);
        KM::CharacterAction saved;
        saved.set_time_remaining(60);
        saved.mutable_loot_roll()->set_roll(50);
        action->loadState(saved);
        return action;
    }
    static std::map<std::string, int64_t> paid(CharacterAction& action) { return action.rollDrops().flatten(false)->loot; }
};

TEST_F(RunningActionTest, BoostsShortenOrLengthenANewActionNeverBelowZero)
{
    actions({{"dig", R"("actionGroup": ["earth"])"}});
    const struct {
        double remaining;
        int32_t boost;
        double left;
    } cases[] = {{60, 0, 60}, {60, 30, 30}, {60, 60, 0}, {20, 45, 0}, {60, -15, 75}, {0, -15, 0}};
    for (const auto& c : cases) {
        auto action = start("dig");
        action->setRemainingTime(c.remaining);
        action->spendBoost(c.boost);
        EXPECT_EQ(action->remainingTime(), c.left) << c.remaining << " s less " << c.boost;
    }

    auto action = std::make_shared<CharacterAction>(CharacterActionManager::instance().getShared("dig"), nullptr);
    EXPECT_EQ(action->remainingTime(), 60.0) << "a new action starts with the whole duration";
    EXPECT_EQ(action->getProgress(), 0.0);
    action->passTime(30);
    EXPECT_EQ(action->getProgress(), 0.5);
    EXPECT_TRUE(action->isInGroup("earth"));
    EXPECT_FALSE(action->isInGroup("fire"));
}

TEST_F(RunningActionTest, FastFinishIsFreeOnTheStandardCurveWhateverTheOverride)
{
    actions({{"dig", ""}, {"dear", R"("totalFFCostOverride": 500)"}});
    for (const char* id : {"dig", "dear"}) {
        auto action = start(id);
        EXPECT_FALSE(action->isFastFinishFree()) << id;
        action->passTime(35);
        EXPECT_TRUE(action->isFastFinishFree()) << id << ": 25 s left";
    }
}

TEST_F(RunningActionTest, DropsRepeatWithTheMultiplierOnTheSameRoll)
{
    actions({{"once", R"("rewardId": "gems", "dropIds": ["always", "never"])"},
             {"twice", R"("rewardId": "gems", "dropIds": ["always", "never"], "boostDropMultiplier": 2)"},
             {"none", R"("rewardId": "gems", "dropIds": ["always"], "boostDropMultiplier": 0)"},
             {"unique", R"("dropIds": ["never", "always"], "isUnique": true, "boostDropMultiplier": 2)"},
             {"bare", R"("dropIds": ["never"])"}});
    const std::map<std::string, std::map<std::string, int64_t>> expected = {
        {"once", {{"gem", 1}, {"ore", 2}}},
        {"twice", {{"gem", 1}, {"ore", 4}}},
        {"none", {{"gem", 1}}},
        {"unique", {{"ore", 4}}},
        {"bare", {}}};
    for (const auto& [id, loot] : expected) {
        auto action = start(id);
        EXPECT_EQ(paid(*action), loot) << id;
    }
}

TEST_F(RunningActionTest, SavesTimeRollSupportsAndNoSlotForHiddenActions)
{
    set.setSection("CharacterAction", JsonArray(R"([{"actionId": "hide", "actionType": "Hidden",
        "requiredBuilding": "hut", "validLeadType": ["All"], "validLeadId": [""], "duration": 60}])").node());
    CharacterActionManager::instance().reload();
    Building hut;
    Character lead("lead", sg::Vec2(0, 0)), first("first", sg::Vec2(0, 0)), second("second", sg::Vec2(0, 0));
    for (Character* hero : {&lead, &first, &second}) hero->setId(hero->getKindName());
    auto action = start("hide", &hut);
    EXPECT_TRUE(action->addSupport(&second));
    EXPECT_TRUE(action->addSupport(&first));
    EXPECT_FALSE(action->addSupport(&first)) << "a support joins once";
    action->passTime(12.5);

    KM::CharacterAction saved;
    action->saveState(saved, lead);
    EXPECT_EQ(saved.action_id(), "hide");
    EXPECT_EQ(saved.time_remaining(), 47.5f);
    EXPECT_FALSE(saved.has_building_slot_id()) << "a hidden action holds no slot";
    EXPECT_EQ(saved.loot_roll().roll(), 50.0f);
    ASSERT_EQ(saved.support_character_ids_size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(action->supportIndex(saved.support_character_ids(i)), std::size_t(i)) << "saved in support order";
    EXPECT_EQ(action->supportIndex("lead"), std::nullopt);

    auto restored = start("hide", &hut);
    KM::CharacterAction withoutRoll;
    withoutRoll.set_time_remaining(8);
    restored->loadState(withoutRoll);
    EXPECT_EQ(restored->remainingTime(), 8.0);
    EXPECT_EQ(restored->roll(), 50.0f) << "a record without a roll keeps the action's";
    restored->loadState(saved);
    EXPECT_EQ(restored->remainingTime(), 47.5);
}

}  // namespace
