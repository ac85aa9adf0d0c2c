#include "GoalsFixture.h"

#include <climits>

#include "model/Objective.h"

using namespace Vrn;

namespace {

class GoalRecordTest : public GoalsTest::GoalsFixture {};

TEST_F(GoalRecordTest, MissingKeysKeepTheGameDefaults)
{
    loadGoals("[]", R"([{"goal-id": "g"}])");
    ZOGoal* g = goal("g");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isPersistent());
    EXPECT_EQ(g->goalReadyIcon(), "tvk2p0_tooltip_quest_ready.png");
    EXPECT_EQ(g->getDisplayOrder(), 0);
    EXPECT_EQ(g->goalSkipCostOverride(), std::make_pair(INT_MIN, INT_MAX));
    EXPECT_EQ(g->gameGoalType(), ZOGoalType::Story);
    EXPECT_EQ(g->trashableTime(), 0);
    EXPECT_FALSE(g->hasTrashableTime());
    EXPECT_TRUE(g->actionsOnViewed().empty());
    EXPECT_EQ(g->expiredImage(), "tvk_OB_molk_timed.png");
    EXPECT_EQ(g->categories(), std::set<std::string>{"category_goal"});
}

TEST_F(GoalRecordTest, CategoriesAreCompletedByKind)
{
    loadGoals("[]", R"([
        {"goal-id": "daily", "isDaily": true, "categories": ["a", 3], "show-completion": true},
        {"goal-id": "bribe", "isBribe": true},
        {"goal-id": "event", "eventId": "spring"},
        {"goal-id": "listed", "categories": ["quests"]},
        {"goal-id": "all", "isBribe": true, "isDaily": true, "eventId": "e"}])");
    using Set = std::set<std::string>;
    EXPECT_EQ(goal("daily")->categories(), (Set{"a", "category_daily"}));
    EXPECT_FALSE(goal("daily")->showsCompletion());
    EXPECT_EQ(goal("bribe")->categories(), Set{"category_bribe"});
    EXPECT_TRUE(goal("bribe")->showsCompletion());
    EXPECT_EQ(goal("event")->categories(), Set{"category_event_goal"});
    EXPECT_EQ(goal("listed")->categories(), Set{"quests"});
    EXPECT_EQ(goal("all")->categories(), (Set{"category_bribe", "category_event_goal", "category_daily"}));
}

TEST_F(GoalRecordTest, ReadsTypesDurationsBoundsAndActionLists)
{
    loadGoals("[]", R"([
        {"goal-id": "a", "goalType": "Event", "trashableTime": "90", "goalSkipCostOverride": {"max": 500},
         "actionOnViewed": "pan", "paramOnViewed": "", "displayOrder": 4, "goalReadyIcon": 7},
        {"goal-id": "b", "goalType": "event", "trashableTime": "1d2h3m4", "goalSkipCostOverride": {"min": -3},
         "actionsOnViewed": [["pan", "x"], ["talk", "y"]], "actionsOnAcknowledged": [["give", "z"]],
         "actionOnAcknowledged": "ignored", "paramOnAcknowledged": "too"},
        {"goal-id": "c", "goalType": "Procedural", "goalSkipCostOverride": 12,
         "actionOnAcknowledged": "grant", "paramOnAcknowledged": "gold", "isPersistent": false}])");
    ZOGoal* a = goal("a");
    EXPECT_EQ(a->gameGoalType(), ZOGoalType::Event);
    EXPECT_EQ(a->trashableTime(), 90);
    EXPECT_EQ(a->goalSkipCostOverride(), std::make_pair(INT_MIN, 500));
    EXPECT_TRUE(a->actionsOnViewed().empty());
    EXPECT_EQ(a->getDisplayOrder(), 4);
    EXPECT_EQ(a->goalReadyIcon(), "tvk2p0_tooltip_quest_ready.png");

    ZOGoal* b = goal("b");
    EXPECT_EQ(b->gameGoalType(), ZOGoalType::Story);
    EXPECT_EQ(b->trashableTime(), 86400 + 7200 + 180 + 4);
    EXPECT_EQ(b->goalSkipCostOverride(), std::make_pair(-3, INT_MAX));
    const ActionPerformer::ActionList viewed = {{"pan", "x"}, {"talk", "y"}};
    EXPECT_EQ(b->actionsOnViewed(), viewed);
    EXPECT_EQ(b->actionsOnAcknowledged(), (ActionPerformer::ActionList{{"give", "z"}}));

    ZOGoal* c = goal("c");
    EXPECT_EQ(c->gameGoalType(), ZOGoalType::Procedural);
    EXPECT_EQ(c->goalSkipCostOverride(), std::make_pair(INT_MIN, INT_MAX));
    EXPECT_EQ(c->actionsOnAcknowledged(), (ActionPerformer::ActionList{{"grant", "gold"}}));
    EXPECT_FALSE(c->isPersistent());
}

TEST_F(GoalRecordTest, OrderInterfaceOverTheRequiredObjectives)
{
    loadGoals(R"([
        {"objective-id": "act", "message": "completeAction", "keys": ["shop"], "icon": "i.png", "required-count": 3},
        {"objective-id": "item", "message": "giveMaterial"}])",
              R"([{"goal-id": "g", "description": "Do it", "required-steps": ["act", "item"],
                   "jsonOverrideEventId": "j", "eventId": "e"}])");
    ZOGoal* g = goal("g");
    SlottableOrder::Interface& order = *g;
    EXPECT_EQ(order.orderId(), "g");
    EXPECT_EQ(order.orderDescription(), "Do it");
    EXPECT_EQ(order.objectiveCount(), 2);
    EXPECT_EQ(order.objectiveParameter(0), "shop");
    EXPECT_EQ(order.objectiveParameter(1), "");
    EXPECT_EQ(order.objectiveIcon(0), "i.png");
    EXPECT_EQ(order.objectiveTarget(0), 3);
    EXPECT_EQ(order.objectiveAt(1)->getId(), "item");
    EXPECT_TRUE(order.isActionObjective(0));
    EXPECT_FALSE(order.isActionObjective(1));
    EXPECT_TRUE(order.isItemObjective(1));
    EXPECT_FALSE(order.isActionGroupObjective(0));
    EXPECT_EQ(order.jsonOverrideEventId() + order.eventId(), "je");

    EXPECT_NE(TestSupport::failure([&] { g->objective(2); }).find(" bad getObjective for g"), std::string::npos);
    EXPECT_NE(TestSupport::failure([&] { g->objective(-1); })
                  .find("Invalid key/index 'index' with value '-1' for container 'objectives'"),
              std::string::npos);
}

TEST_F(GoalRecordTest, BribeStepCountsComeFromThePriceOnlyWhereUnset)
{
    section("Price", R"([{"priceId": "rexPrice", "currencyName": ["regular"], "currencyAmount": [250]}])");
    PriceFactory::instance().reload();
    loadGoals(R"([
        {"objective-id": "pay", "bribeType": "currency", "keys": ["regular"]},
        {"objective-id": "paySet", "bribeType": "currency", "keys": ["regular"], "required-count": 5},
        {"objective-id": "payNone", "bribeType": "currency", "keys": ["gold"]},
        {"objective-id": "talk", "bribeType": "action", "keys": ["regular"]}])",
              R"([{"goal-id": "rex", "isBribe": true, "priceId": "rexPrice",
                   "required-steps": ["pay", "paySet", "payNone", "talk"]}])");
    ZOGoal* rex = goal("rex");
    rex->fillObjectiveCountsFromPrice();
    EXPECT_EQ(rex->objectiveTarget(0), 250);
    EXPECT_EQ(rex->objectiveTarget(1), 5);
    EXPECT_EQ(rex->objectiveTarget(2), 0);
    EXPECT_EQ(rex->objectiveTarget(3), 0);
}

}  // namespace
