// The configured overrides: records read from "HintOverrides", grouped by key, sorted by priority,
// rebuilt by every load; and the go-button whitelist "GoButtonOverride".
#include <string>
#include <vector>

#include "HintsFixture.h"

namespace {

using namespace Vrn;

class HintOverrideManagerTest : public hintstest::HintsFixture {
protected:
    // The "action" of each override of the key, in set order.
    static std::vector<std::string> actions(const std::string& key)
    {
        std::vector<std::string> out;
        for (const auto& record : HintOverrideManager::instance().overridesFor(key)) out.push_back(record->m_action);
        return out;
    }
};

TEST_F(HintOverrideManagerTest, EveryKeyIsReadAndMissingOrWrongTypedValuesKeepTheirDefaults)
{
    overrides(R"([{"overrideId": "gem", "type": "hintMaterial", "action": "go", "actionParam": "p",
                   "enablePredicate": "ready", "icon": "i.png", "hintText": "OVERRIDE_TEXT", "singleHint": "hintSkin",
                   "singleHintObjectId": "s", "priority": 3},
                  {"overrideId": "bare", "type": 7, "priority": "1"},
                  {"overrideId": "local", "local:hintText": "OVERRIDE_TEXT", "hintText": "CAFE"}])");
    const auto& full = HintOverrideManager::instance().overridesFor("gem");
    ASSERT_EQ(full.size(), 1u);
    const HintOverride& record = *full.front();
    EXPECT_EQ(record.m_overrideId, "gem");
    EXPECT_EQ(record.m_type, "hintMaterial");
    EXPECT_EQ(record.m_action, "go");
    EXPECT_EQ(record.m_actionParam, "p");
    EXPECT_EQ(record.m_enablePredicate, "ready");
    EXPECT_EQ(record.m_icon, "i.png");
    EXPECT_EQ(full.front()->m_hintText.get(), "Ask the dean");
    EXPECT_EQ(record.m_singleHint, "hintSkin");
    EXPECT_EQ(record.m_singleHintObjectId, "s");
    EXPECT_EQ(record.m_priority, 3);

    const auto& bare = HintOverrideManager::instance().overridesFor("bare");
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare.front()->m_type, "");
    EXPECT_EQ(bare.front()->m_priority, 2147483647);
    EXPECT_TRUE(bare.front()->m_hintText.get().empty());
    // A "local:" token wins over the plain key.
    EXPECT_EQ(HintOverrideManager::instance().overridesFor("local").front()->m_hintText.get(), "Ask the dean");
}

TEST_F(HintOverrideManagerTest, SetsAreSortedByPriorityWithMissingPrioritiesLast)
{
    overrides(R"([{"overrideId": "gem", "action": "none"}, {"overrideId": "gem", "action": "five", "priority": 5},
                  {"overrideId": "coin", "action": "other"}, {"overrideId": "gem", "action": "one", "priority": 1}])");
    EXPECT_EQ(actions("gem"), (std::vector<std::string>{"one", "five", "none"}));
    EXPECT_EQ(actions("coin"), std::vector<std::string>{"other"});
    EXPECT_TRUE(actions("nobody").empty());
}

TEST_F(HintOverrideManagerTest, EntriesThatAreNoObjectsAreSkippedInEitherSectionForm)
{
    overrides(R"([3, "text", [1], {"overrideId": "gem", "action": "kept"}])");
    EXPECT_EQ(actions("gem"), std::vector<std::string>{"kept"});
    overrides(R"({"first": {"overrideId": "gem", "action": "a", "priority": 1}, "odd": true,
                  "second": {"overrideId": "gem", "action": "b", "priority": 2}})");
    EXPECT_EQ(actions("gem"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(HintOverrideManagerTest, ALoadReplacesEverySetAndAMissingSectionIsFatal)
{
    overrides(R"([{"overrideId": "gem", "action": "old"}])");
    ASSERT_EQ(actions("gem"), std::vector<std::string>{"old"});
    overrides(R"([{"overrideId": "coin", "action": "new"}])");
    EXPECT_TRUE(actions("gem").empty());
    EXPECT_EQ(actions("coin"), std::vector<std::string>{"new"});

    ConfigurationSet::getInstance().erase("HintOverrides");
    EXPECT_EQ(failure([] { HintOverrideManager::instance().load(); }), "Map not found for key HintOverrides");
}

TEST_F(HintOverrideManagerTest, TheGoButtonWhitelistCountsPresenceOnly)
{
    EXPECT_FALSE(HintManager::isGoButtonAllowed("cafe")) << "an absent section reads as empty";
    section("GoButtonOverride", R"({"cafe": false, "hero": {}})");
    EXPECT_TRUE(HintManager::isGoButtonAllowed("cafe"));
    EXPECT_TRUE(HintManager::isGoButtonAllowed("hero"));
    EXPECT_FALSE(HintManager::isGoButtonAllowed("kiosk"));
}

}  // namespace
