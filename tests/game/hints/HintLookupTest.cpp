// The lookup by hint type: overrides first (plain, redirected, filtered by type and predicate),
// else the builder of the type; the event currency's override key; the typed entries; the game's
// hint hook.
#include <string>
#include <vector>

#include "HintsFixture.h"

namespace {

using namespace Vrn;
using hintstest::performed;

class HintLookupTest : public hintstest::HintsFixture {};

TEST_F(HintLookupTest, ATypeMatchingNoNameGivesAnEmptyListAndTheHookReportsFalse)
{
    EXPECT_TRUE(hints().getHintsForLoot(HintType("hintNoSuchThing"), "premium", false).empty());
    EXPECT_TRUE(hints().getHintsForLoot(HintType("HintCurrency"), "premium", false).empty());
    EXPECT_FALSE(ActionPerformer::performAction("hintNoSuchThing", "premium"));
    EXPECT_TRUE(performed().empty());
}

TEST_F(HintLookupTest, TheHookRunsTheFirstHintsGoAction)
{
    EXPECT_TRUE(ActionPerformer::performAction("hintCurrency", "premium"));
    EXPECT_EQ(performed(), std::vector<std::string>{"showPurchaseModal:premium"});
}

TEST_F(HintLookupTest, APlainOverrideReplacesTheComputedList)
{
    ASSERT_EQ(goes(hints().getHintsForLoot(HintType::Currency, "premium", false)),
              std::vector<std::string>{"showPurchaseModal:premium"});
    overrides(R"([{"overrideId": "premium", "icon": "dean.png", "hintText": "OVERRIDE_TEXT", "action": "rec",
                   "actionParam": "p"}])");
    const HintList list = hints().getHintsForLoot(HintType::Currency, "premium", false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_imageName, "dean.png");
    EXPECT_EQ(list[0]->m_text, "Ask the dean");
    EXPECT_EQ(list[0]->m_priority, 41);
    EXPECT_TRUE(ActionPerformer::performAction("hintCurrency", "premium"));
    EXPECT_EQ(performed(), std::vector<std::string>{"rec:p"});
}

TEST_F(HintLookupTest, OverridesThatDoNotApplyLeaveTheBuildersList)
{
    struct Case {
        const char* what;
        const char* record;
    };
    const Case cases[] = {
        {"another type", R"({"overrideId": "premium", "type": "hintMaterial", "action": "rec"})"},
        {"a false predicate", R"({"overrideId": "premium", "enablePredicate": "1 == 2", "action": "rec"})"},
        {"a failing predicate", R"({"overrideId": "premium", "enablePredicate": "(((", "action": "rec"})"},
        {"a redirect without an object id", R"({"overrideId": "premium", "singleHint": "hintCurrency"})"},
        {"a redirect to a type of no name", R"({"overrideId": "premium", "singleHint": "hintNone",
                                                "singleHintObjectId": "x"})"},
        {"a redirect to an empty list", R"({"overrideId": "premium", "singleHint": "hintCurrency",
                                            "singleHintObjectId": "nothingPaysThis"})"},
    };
    for (const Case& c : cases) {
        overrides(std::string("[") + c.record + "]");
        EXPECT_EQ(goes(hints().getHintsForLoot(HintType::Currency, "premium", false)),
                  std::vector<std::string>{"showPurchaseModal:premium"})
            << c.what;
    }
    overrides(R"([{"overrideId": "premium", "type": "hintCurrency", "enablePredicate": "1 == 1", "action": "rec"}])");
    EXPECT_EQ(goes(hints().getHintsForLoot(HintType::Currency, "premium", false)), std::vector<std::string>{"rec:"});
}

TEST_F(HintLookupTest, ARedirectFollowsItsTargetWithTheRecordsIconAndTextAndTheFlagOff)
{
    overrides(R"([{"overrideId": "gem", "singleHint": "hintCurrency", "singleHintObjectId": "regular",
                   "icon": "gem.png", "priority": 2},
                  {"overrideId": "gem", "singleHint": "hintCurrency", "singleHintObjectId": "premium",
                   "hintText": "OVERRIDE_TEXT", "priority": 1}])");
    const HintList list = hints().getHintsForLoot(HintType::Material, "gem", true);
    EXPECT_FALSE(hints().directToAction());
    EXPECT_EQ(goes(list), (std::vector<std::string>{"showPurchaseModal:premium", "showPurchaseModal:regular"}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_imageName, ZOCurrencies::instance().getIcon("premium"));
    EXPECT_EQ(list[0]->m_text, "Ask the dean");
    EXPECT_EQ(list[1]->m_imageName, "gem.png");
    EXPECT_EQ(list[1]->m_text, "Visit the store");
    EXPECT_EQ(list[1]->m_priority, 42) << "a redirected hint keeps its own priority";

    // Without a redirect the flag keeps the caller's value.
    hints().getHintsForLoot(HintType::Currency, "premium", true);
    EXPECT_TRUE(hints().directToAction());
}

TEST_F(HintLookupTest, ARedirectLoopIsReportedAndEndsAtTheBuilder)
{
    // premium -> regular -> premium: the second request for premium answers with the store alone.
    overrides(R"([{"overrideId": "premium", "singleHint": "hintCurrency", "singleHintObjectId": "regular"},
                  {"overrideId": "regular", "singleHint": "hintCurrency", "singleHintObjectId": "premium"}])");
    const int before = TestSupport::contentErrors("Hint overrides of %s for %s redirect back to themselves");
    EXPECT_EQ(goes(hints().getHintsForLoot(HintType::Currency, "premium", false)),
              std::vector<std::string>{"showPurchaseModal:premium"});
    EXPECT_EQ(TestSupport::contentErrors("Hint overrides of %s for %s redirect back to themselves"), before + 1);
}

TEST_F(HintLookupTest, TheEventCurrencyIsKeyedByTheRunningEvent)
{
    overrides(R"([{"overrideId": "event", "action": "rec", "actionParam": "plain"},
                  {"overrideId": "springCurrency", "action": "rec", "actionParam": "spring"}])");
    EXPECT_EQ(goes(hints().getHintsForLoot(HintType::Currency, "event", false)),
              std::vector<std::string>{"rec:plain"});
    enterEvent("spring");
    EXPECT_EQ(goes(hints().getHintsForLoot(HintType::Currency, "event", false)),
              std::vector<std::string>{"rec:spring"});
    // Only the event currency is rekeyed.
    overrides(R"([{"overrideId": "springCurrency", "action": "rec"}])");
    EXPECT_EQ(goes(hints().getHintsForLoot(HintType::Currency, "premium", false)),
              std::vector<std::string>{"showPurchaseModal:premium"});
}

TEST_F(HintLookupTest, TypedEntriesStoreTheirFlagAndAskTheOverridesOfTheirType)
{
    overrides(R"([{"overrideId": "gem", "type": "hintMaterial", "action": "rec", "actionParam": "material"},
                  {"overrideId": "rubble", "type": "hintBuilding", "action": "rec", "actionParam": "debris"}])");
    EXPECT_EQ(goes(hints().hintsForMaterialOrOverride("gem", true)), std::vector<std::string>{"rec:material"});
    EXPECT_TRUE(hints().directToAction());
    EXPECT_EQ(goes(hints().hintsForClearingDebrisOrOverride("rubble", "second")),
              std::vector<std::string>{"rec:debris"});
    EXPECT_FALSE(hints().directToAction());
}

}  // namespace
