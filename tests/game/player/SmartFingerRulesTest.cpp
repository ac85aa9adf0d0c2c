#include <gtest/gtest.h>

#include "SmartFingerRulesFactory.h"
#include "common/CLog.h"
#include "core/ConfigurationSet.h"
#include "support/LogCapture.h"

using namespace Vrn;
namespace Kind = Vrn::SmartFingerKinds;

namespace {

class SmartFingerRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.clear();
        factory.resetCooldowns();
        factory.setConditions({});
    }
    void TearDown() override
    {
        set.clear();
        factory.resetCooldowns();
        factory.setConditions({});
        factory.reload();
    }

    void load(const char* json)
    {
        const JsonMap object(json);
        if (!object.isEmpty()) set.setSection("SmartFingerRules", object.node());
        else set.setSection("SmartFingerRules", JsonArray(json).node());
        factory.reload();
    }

    static int clogCount(const std::string& message)
    {
        for (const auto& [entry, count] : CLog::registry())
            if (entry.message == message) return count;
        return 0;
    }

    TestSupport::LogCapture log;
    ConfigurationSet& set = ConfigurationSet::getInstance();
    SmartFingerRulesFactory& factory = SmartFingerRulesFactory::instance();
};

// No screen is shown in these tests: the top controller's name is empty, so records list "".
constexpr const char* kNoScreen = R"("validUIOverlap": [""])";

TEST_F(SmartFingerRulesTest, KindsAreFixedNumbersAndNamesAreCaseSensitive)
{
    EXPECT_EQ(Kind::fromName("PinnedBribe"), 1);
    EXPECT_EQ(Kind::fromName("CrateAvailable"), 4);
    EXPECT_EQ(Kind::fromName("OpenGame"), 9);
    EXPECT_EQ(Kind::fromName("openGame"), 0);
    EXPECT_EQ(Kind::nameOf(6), "HighlightAction");
    EXPECT_EQ(Kind::nameOf(0), "");
    EXPECT_EQ(Kind::nameOf(10), "");
}

TEST_F(SmartFingerRulesTest, RecordReadsItsKeysWithDefaultsAndKeepsUnknownKinds)
{
    load(R"({"CrateAvailable": {"smartFingerId": "CrateAvailable", "delay": 2.5, "rateLimit": 30,
              "characterBribes": ["a", 3, "b"], "fingerInfoId": "f", "predicate": "true"},
             "OpenGame": {"delay": 1, "validInTutorial": false, "proceduralCap": 4},
             "bad": {"smartFingerId": "pinnedBribe"}})");
    const SmartFingerRules* crate = factory.rulesForType(Kind::CrateAvailable);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->m_type, Kind::CrateAvailable);
    EXPECT_FLOAT_EQ(crate->m_delay, 2.5f);
    EXPECT_FLOAT_EQ(crate->m_rateLimit, 30.0f);
    EXPECT_EQ(crate->m_characterBribes, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(crate->m_fingerInfoId, "f");
    EXPECT_TRUE(crate->m_validInTutorial);
    EXPECT_EQ(crate->m_proceduralCap, 2147483647);

    // Found under its key although it lacks its id: empty id, no kind, a content error.
    const SmartFingerRules* open = factory.rulesForType(Kind::OpenGame);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->m_id, "");
    EXPECT_EQ(open->m_type, 0);
    EXPECT_FALSE(open->m_validInTutorial);
    EXPECT_EQ(open->m_proceduralCap, 4);
    EXPECT_GE(clogCount("Unknown SmartFingerType '' encountered."), 1);

    const SmartFingerRules* bad = factory.getConfig("bad");
    EXPECT_EQ(bad->m_type, 0);
    EXPECT_GE(clogCount("Unknown SmartFingerType 'pinnedBribe' encountered."), 1);

    EXPECT_EQ(factory.rulesForType(Kind::PinnedBribe), nullptr);  // no record
    EXPECT_EQ(factory.rulesForType(42), nullptr);                 // no name
}

TEST_F(SmartFingerRulesTest, GrantStartsTheCooldownWhichPassTimeCountsDownAcrossReloads)
{
    const std::string table = std::string(R"([{"smartFingerId": "OpenGame", "rateLimit": 10, )") + kNoScreen +
                              R"(}, {"smartFingerId": "LastObjComplete", )" + kNoScreen + "}]";
    load(table.c_str());
    EXPECT_TRUE(factory.shouldShowFinger(Kind::OpenGame));
    EXPECT_FALSE(factory.shouldShowFinger(Kind::OpenGame));
    factory.passTime(6);
    load(table.c_str());  // the reload keeps the running cooldown
    EXPECT_FALSE(factory.shouldShowFinger(Kind::OpenGame));
    factory.passTime(4);
    EXPECT_TRUE(factory.shouldShowFinger(Kind::OpenGame));
    factory.passTime(25);
    EXPECT_FLOAT_EQ(factory.cooldowns().at(Kind::OpenGame), -15.0f);

    // Without a rate limit a kind may be granted again at once.
    EXPECT_TRUE(factory.shouldShowFinger(Kind::LastObjComplete));
    EXPECT_TRUE(factory.shouldShowFinger(Kind::LastObjComplete));
    EXPECT_FALSE(factory.shouldShowFinger(Kind::PinnedBribe));
}

TEST_F(SmartFingerRulesTest, GrantChecksItsConditionsInTurn)
{
    const std::string table =
        std::string(R"({"OpenGame": {"smartFingerId": "OpenGame", "proceduralCap": 2, "validInTutorial": false, )") +
        kNoScreen + R"(}, "LastObjComplete": {"smartFingerId": "LastObjComplete", "validTutorialSteps": ["s1"], )" +
        kNoScreen + R"(}, "PinnedBribe": {"smartFingerId": "PinnedBribe", "characterBribes": ["gone", "done", "ok"], )" +
        kNoScreen + R"(}, "CrateAvailable": {"smartFingerId": "CrateAvailable", "predicate": "1 > 2", )" + kNoScreen +
        R"(}, "HighlightAction": {"smartFingerId": "HighlightAction", "validUIOverlap": ["Shop"]}})";
    load(table.c_str());

    int64_t completed = 2;
    std::optional<std::string> step;
    std::map<std::string, int> characters{{"done", 3}};
    factory.setConditions({[&] { return completed; }, [&] { return step; },
                           [&](const std::string& id) -> std::optional<int> {
                               const auto it = characters.find(id);
                               return it == characters.end() ? std::nullopt : std::optional<int>(it->second);
                           }});

    EXPECT_FALSE(factory.shouldShowFinger(Kind::OpenGame));  // procedural cap reached
    completed = 1;
    step = "s2";
    EXPECT_FALSE(factory.shouldShowFinger(Kind::OpenGame));          // not valid in the tutorial
    EXPECT_FALSE(factory.shouldShowFinger(Kind::LastObjComplete));   // step not listed
    step = "s1";
    EXPECT_TRUE(factory.shouldShowFinger(Kind::LastObjComplete));
    step.reset();
    EXPECT_TRUE(factory.shouldShowFinger(Kind::OpenGame));

    EXPECT_FALSE(factory.shouldShowFinger(Kind::PinnedBribe));  // absent, unlocked: none found
    characters["ok"] = 1;
    EXPECT_TRUE(factory.shouldShowFinger(Kind::PinnedBribe));

    EXPECT_FALSE(factory.shouldShowFinger(Kind::CrateAvailable));   // predicate false
    EXPECT_FALSE(factory.shouldShowFinger(Kind::HighlightAction));  // screen on top not listed
    EXPECT_EQ(factory.cooldowns().count(Kind::CrateAvailable), 0u);
}

}  // namespace
