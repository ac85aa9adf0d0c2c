// Goals and objectives read from configuration, and the goal registry.

#include "ModelFixtures.h"
#include "common/CLog.h"
#include "model/Objective.h"
#include "support/LogCapture.h"

namespace {

class GoalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelTest::configureObjectives(R"({"a": {"objective-id": "a", "message": "m", "keys": ["k", 3, "j"],
                                                  "local:objective_description": "Do %1% things"},
                                           "b": {"objective-id": "b", "message": "m", "dependencies": ["a", 1]}})");
        Vrn::GoalManager::getInstance().configReady();
    }

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    ModelTest::JsonGoalFactory factory;
};

TEST_F(GoalTest, ReadsObjectivesDependenciesAndStartActions)
{
    factory.add(R"({"goal-id": "base"})");
    Vrn::Goal* goal = factory.add(R"({"goal-id": "g", "dependencies": ["base", "nowhere"],
        "required-steps": ["a", 7, "b"], "actionOnStart": "give", "parameterOnStart": "",
        "description": "one\\ntwo", "reward-text": "r\\ns"})");
    EXPECT_EQ(goal->getObjectiveIds(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(goal->getDependencies().size(), 1u);
    EXPECT_EQ(goal->getDependencies()[0]->getId(), "base");
    EXPECT_TRUE(log.contains("Missing dependent goal nowhere for g"));
    EXPECT_TRUE(goal->getStartActions().empty());
    EXPECT_EQ(goal->getDescription(), "one\ntwo");
    EXPECT_EQ(goal->getViewDescription(), "one\\ntwo");
    EXPECT_EQ(goal->getRewardText(), "r\ns");
    EXPECT_TRUE(goal->isAutostart());
    EXPECT_TRUE(goal->showsCompletion());
    EXPECT_EQ(goal->getPriority(), INT32_MAX);

    const auto objective = goal->findObjective("b");
    ASSERT_TRUE(objective);
    EXPECT_EQ(objective->getDependencies(), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(goal->findObjective("a")->getKeys(), (std::vector<std::string>{"k", "j"}));
    EXPECT_EQ(goal->findObjective("a")->getDescription(), "Do 0 things");
    EXPECT_FATAL(objective->getKey(), "No keys available for objective b");

    Vrn::Goal* actions = factory.add(R"({"goal-id": "x", "actionOnStart": "give", "parameterOnStart": "1",
                                         "actionsOnStart": [["a", "b"], "c"]})");
    EXPECT_EQ(actions->getStartActions(), (Vrn::ActionPerformer::ActionList{{"a", "b"}}));  // a bare name is skipped
    Vrn::Goal* single = factory.add(R"({"goal-id": "y", "actionOnStart": "give", "parameterOnStart": "1"})");
    EXPECT_EQ(single->getStartActions(), (Vrn::ActionPerformer::ActionList{{"give", "1"}}));
}

TEST_F(GoalTest, ConfigurationFaultsAreFatal)
{
    EXPECT_FATAL(factory.add(R"({"goal-id": "self", "dependencies": ["self"]})"), "self depends on self");
    EXPECT_FATAL(factory.add(R"({"goal-id": "g", "optional-steps": ["zz"]})"), "bogus objective Id: zz");
    EXPECT_FATAL(factory.add(R"({"goal-id": "both", "duration": "1h", "endDateTime": "1/2/2030 00:00:00 GMT"})"),
                 "Goal 'both' cannot have both a fixed duration and an absolute end time.");
    Vrn::Goal* timed = factory.add(R"({"goal-id": "t", "duration": "1h2m5"})");
    EXPECT_EQ(timed->getDuration(), 3725);
    EXPECT_TRUE(timed->isTimed());
    Vrn::Goal* ends = factory.add(R"({"goal-id": "e", "endDateTime": "1/2/2030 00:00:10 GMT"})");
    EXPECT_EQ(ends->getEndTime(), 1893542410);
    EXPECT_FALSE(ends->isPastEndTime());
}

TEST_F(GoalTest, PredicatesAndTheDisplayOrderLatch)
{
    Vrn::Goal* goal = factory.add(R"({"goal-id": "g", "predicate": "broken", "disabled-predicate": "off",
        "disabled": "alive", "displayOrder": 4, "predicatedDisplayOrder": 1, "displayOrderPredicate": "promo"})");
    EXPECT_FALSE(goal->checkPredicate());
    EXPECT_FALSE(goal->checkPredicate());
    EXPECT_FALSE(goal->isPredicateValid());
    const auto& registry = Vrn::CLog::registry();
    int count = 0;
    for (const auto& [entry, n] : registry)
        if (entry.format == "invalid predicate %s for goal %s" && entry.context2 == "g") count = n;
    EXPECT_GE(count, 2);

    env.bools["off"] = true;
    EXPECT_TRUE(goal->isDisabled());
    env.bools["alive"] = false;
    EXPECT_TRUE(goal->hasFailed());  // the failure predicate defaults to "disabled"

    env.bools["promo"] = false;
    EXPECT_EQ(goal->getDisplayOrder(), 4);
    env.bools["promo"] = true;
    EXPECT_EQ(goal->getDisplayOrder(), 1);
    env.bools["promo"] = false;
    EXPECT_EQ(goal->getDisplayOrder(), 1);
}

TEST_F(GoalTest, RegistrySortsByPriorityThenNameAndReadsBothObjectiveForms)
{
    factory.add(R"({"goal-id": "g2", "priority": 5, "goal-name": "goal 2"})");
    factory.add(R"({"goal-id": "b", "priority": 5, "goal-name": "Banana"})");
    factory.add(R"({"goal-id": "late", "priority": 7, "goal-name": "a"})");
    factory.add(R"({"goal-id": "a", "priority": 5, "goal-name": "apple"})");
    factory.add(R"({"goal-id": "g1", "priority": 5, "goal-name": "Goal"})");

    auto& config = Vrn::ConfigurationSet::getInstance();
    config.clear();
    Vrn::JsonMap document(R"({"Objectives": [{"objective-id": "c", "message": "x"}, 5]})");
    config.addJson(document);
    auto& manager = Vrn::GoalManager::getInstance();
    manager.configReady();
    std::vector<std::string> order;
    for (Vrn::Goal* goal : manager.getGoals()) order.push_back(goal->getId());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "g1", "g2", "late"}));
    EXPECT_EQ(manager.getObjectiveConfig("c").getString("message"), "x");
    EXPECT_EQ(manager.getObjectiveConfig("a").getString("message"), "m");  // earlier entries stay
    EXPECT_EQ(manager.findGoal(""), nullptr);
    EXPECT_EQ(manager.getLoadedGoal(""), nullptr);
    EXPECT_EQ(manager.getLoadedGoal("b")->getId(), "b");
    manager.finalizeGoals();
    EXPECT_EQ(factory.finalized.size(), 5u);
}

TEST_F(GoalTest, ConfigurationCheckReachesTheGameThroughTheEngine)
{
    factory.add(R"({"goal-id": "bad", "predicate": "broken"})");
    factory.add(R"({"goal-id": "ok", "predicate": "true"})");
    auto& config = Vrn::ConfigurationSet::getInstance();
    Vrn::JsonMap document(R"({"Goals": [{"goal-id": "bad", "required-steps": ["a"], "optional-steps": ["b"]},
                                        {"goal-id": "ok", "required-steps": ["a", "b"]}]})");
    config.addJson(document);
    Vrn::GoalManager::getInstance().configReady();

    std::vector<Vrn::ConfigIssue> issues;
    Vrn::GoalManager::getInstance().collectDiagnostics(issues);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].problem, "could not eval predicate");
    EXPECT_EQ(issues[1].problem, "goal/objective mismatch");

    std::vector<Vrn::GameInterface::ConfigError> errors;
    env.game.validateGoals(errors);
    EXPECT_EQ(errors, (std::vector<Vrn::GameInterface::ConfigError>{
                          {"Goals", "bad", "could not eval predicate"}, {"Goals", "bad", "goal/objective mismatch"}}));
}

}  // namespace
