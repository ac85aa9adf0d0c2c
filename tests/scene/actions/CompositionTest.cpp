#include "ActionTestSupport.h"

namespace {

using actiontest::ActionTest;
using actiontest::Counter;
using actiontest::Log;
using actiontest::Probe;

class CompositionTest : public ActionTest {};

TEST_F(CompositionTest, SequenceCrossesItsSplit) {
    auto* node = sg::Node::make();
    auto* seq = sg::Sequence::make(Probe::make("a", 1.0f, &log), Probe::make("b", 1.0f, &log));
    EXPECT_EQ(seq->getDuration(), 2.0f);
    startOn(seq, node);
    manager->update(0.5f);
    log.clear();
    manager->update(1.0f);  // t = 0.75
    EXPECT_EQ(log, (Log{"a:p=1", "a:stop", "b:start", "b:p=0.5"}));
    log.clear();
    manager->update(1.0f);
    EXPECT_EQ(log, (Log{"b:p=1", "b:stop"}));
}

TEST_F(CompositionTest, SequenceThatStartsBeyondItsSplitRunsTheFirstHalfOnce) {
    auto* node = sg::Node::make();
    auto* seq = sg::Sequence::make(Probe::make("a", 1.0f, &log), Probe::make("b", 1.0f, &log));
    seq->advanceOnFirstTick = true;
    manager->attachAction(seq, node, false);
    manager->update(1.5f);
    EXPECT_EQ(log, (Log{"a:start", "a:p=1", "a:stop", "b:start", "b:p=0.5"}));
}

TEST_F(CompositionTest, SequenceOfTwoInstantsRunsEachOnce) {
    auto* node = sg::Node::make();
    int first = 0;
    int second = 0;
    auto* seq = sg::Sequence::make(Counter::make(&first), Counter::make(&second));
    manager->attachAction(seq, node, false);
    manager->update(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    manager->update(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);
}

TEST_F(CompositionTest, ListFormsFoldFromTheLeftAndPadSingles) {
    auto* a = sg::DelayTime::make(1.0f);
    auto* b = sg::DelayTime::make(2.0f);
    auto* c = sg::DelayTime::make(3.0f);

    auto* folded = sg::Sequence::make(a, b, c, nullptr);
    ASSERT_NE(folded, nullptr);
    EXPECT_EQ(folded->getDuration(), 6.0f);
    EXPECT_EQ(folded->getSecond(), c);
    auto* inner = dynamic_cast<sg::Sequence*>(folded->getFirst());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getFirst(), a);
    EXPECT_EQ(inner->getSecond(), b);

    auto* single = sg::Sequence::make(a, nullptr);
    EXPECT_NE(dynamic_cast<sg::ExtraAction*>(single->getSecond()), nullptr);
    EXPECT_EQ(sg::Sequence::make(nullptr, a), nullptr);
    EXPECT_EQ(sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{}), nullptr);
    EXPECT_NE(dynamic_cast<sg::ExtraAction*>(sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{a})->getSecond()),
              nullptr);

    auto* spawn = sg::Spawn::make(std::vector<sg::FiniteTimeAction*>{a, b, c});
    EXPECT_EQ(spawn->getDuration(), 3.0f);
    EXPECT_NE(dynamic_cast<sg::ExtraAction*>(
                  dynamic_cast<sg::Sequence*>(sg::Spawn::make(a, nullptr)->getTwo())->getFirst()),
              nullptr);
    EXPECT_EQ(sg::Spawn::make(nullptr, a, b, nullptr), nullptr);
}

TEST_F(CompositionTest, ReverseAndCloneOfASequence) {
    auto* seq = sg::Sequence::make(Probe::make("a", 1.0f, &log), Probe::make("b", 2.0f, &log));
    auto* reverse = seq->makeReverse();
    EXPECT_EQ(static_cast<Probe*>(reverse->getFirst())->name, "b~");
    EXPECT_EQ(static_cast<Probe*>(reverse->getSecond())->name, "a~");
    auto* clone = seq->cloneAction();
    EXPECT_EQ(static_cast<Probe*>(clone->getFirst())->name, "a'");
    EXPECT_EQ(clone->getDuration(), 3.0f);
    EXPECT_FALSE(clone->advanceOnFirstTick);
}

TEST_F(CompositionTest, RepeatRestartsItsInnerActionAtRunBoundaries) {
    auto* node = sg::Node::make();
    auto* repeat = sg::Repeat::make(Probe::make("a", 1.0f, &log), 3);
    EXPECT_EQ(repeat->getDuration(), 3.0f);
    startOn(repeat, node);
    manager->update(0.6f);  // t = 0.2
    log.clear();
    manager->update(0.9f);  // t = 0.5
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "a:p=1");
    EXPECT_EQ(log[1], "a:stop");
    EXPECT_EQ(log[2], "a:start");
    EXPECT_NEAR(std::stof(log[3].substr(4)), 1.0f / 6.0f, 1e-5f);
    log.clear();
    manager->update(0.3f);  // t = 0.6
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(std::stof(log[0].substr(4)), 0.8f, 1e-5f);

    manager->update(3.0f);
    EXPECT_TRUE(repeat->isFinished());
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);
}

class RepeatOfInstantTest : public ActionTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(RepeatOfInstantTest, RunsExactlyTheRequestedCountAndCopiesKeepIt) {
    const uint32_t times = GetParam();
    int runs = 0;
    auto* repeat = sg::Repeat::make(Counter::make(&runs), times);
    EXPECT_EQ(repeat->getTimes(), times);

    auto* clone = repeat->cloneAction()->cloneAction()->cloneAction();
    auto* reverse = repeat->makeReverse()->makeReverse();
    EXPECT_EQ(clone->getTimes(), times);
    EXPECT_EQ(reverse->getTimes(), times);

    for (sg::Repeat* action : {repeat, clone, reverse}) {
        runs = 0;
        auto* node = sg::Node::make();
        manager->attachAction(action, node, false);
        for (int i = 0; i < 4; ++i) manager->update(0.1f);
        EXPECT_EQ(runs, static_cast<int>(times));
        EXPECT_EQ(manager->countActionsOfTarget(node), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, RepeatOfInstantTest, ::testing::Values(0u, 1u, 3u));

TEST_F(CompositionTest, RepeatOfInstantInsideASequenceRunsTheCount) {
    int runs = 0;
    int after = 0;
    auto* node = sg::Node::make();
    auto* seq = sg::Sequence::make(sg::Repeat::make(Counter::make(&runs), 2), Counter::make(&after));
    manager->attachAction(seq, node, false);
    manager->update(0.1f);
    manager->update(0.1f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(after, 1);
}

TEST_F(CompositionTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
    auto* node = sg::Node::make();
    auto* inner = sg::DelayTime::make(1.0f);
    auto* forever = sg::RepeatForever::make(inner);
    EXPECT_EQ(forever->getDuration(), 0.0f);
    startOn(forever, node);
    manager->update(2.5f);  // inner elapsed 2.5: overshoot 1.5 folds to 0.5
    EXPECT_FLOAT_EQ(inner->getElapsed(), 0.5f);
    EXPECT_FALSE(forever->isFinished());
    manager->update(0.25f);
    EXPECT_FLOAT_EQ(inner->getElapsed(), 0.75f);
    EXPECT_EQ(manager->countActionsOfTarget(node), 1);

    auto* reverse = forever->makeReverse();
    EXPECT_NE(dynamic_cast<sg::DelayTime*>(reverse->getInnerAction()), nullptr);
    EXPECT_NE(forever->cloneAction()->getInnerAction(), inner);
}

TEST_F(CompositionTest, SpawnPadsTheShorterHalf) {
    auto* node = sg::Node::make();
    auto* spawn = sg::Spawn::make(Probe::make("a", 2.0f, &log), Probe::make("b", 3.0f, &log));
    EXPECT_EQ(spawn->getDuration(), 3.0f);
    auto* padded = dynamic_cast<sg::Sequence*>(spawn->getOne());
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->getDuration(), 3.0f);
    EXPECT_EQ(spawn->getTwo()->getDuration(), 3.0f);

    startOn(spawn, node);
    log.clear();
    manager->update(2.1f);
    EXPECT_EQ(log, (Log{"a:p=1", "a:stop", "b:p=0.7"}));

    // The reverse waits first, then plays the shorter action backwards.
    auto* reverse = spawn->makeReverse();
    auto* waitFirst = dynamic_cast<sg::Sequence*>(reverse->getOne());
    ASSERT_NE(waitFirst, nullptr);
    EXPECT_NE(dynamic_cast<sg::DelayTime*>(waitFirst->getFirst()), nullptr);
    EXPECT_EQ(static_cast<Probe*>(waitFirst->getSecond())->name, "a~");
}

TEST_F(CompositionTest, ReverseTimePlaysACopyBackwards) {
    auto* node = sg::Node::make();
    auto* original = Probe::make("a", 1.0f, &log);
    auto* reversed = sg::ReverseTime::make(original);
    EXPECT_NE(reversed->getOther(), original);
    startOn(reversed, node);
    manager->update(0.25f);
    EXPECT_EQ(log, (Log{"a':start", "a':p=1", "a':p=0.75"}));
    EXPECT_EQ(static_cast<Probe*>(reversed->makeReverse())->name, "a''");
}

TEST_F(CompositionTest, DelayTimeProgress) {
    auto* node = sg::Node::make();
    auto* delay = sg::DelayTime::make(1.0f);
    manager->attachAction(delay, node, false);
    manager->update(0.5f);
    EXPECT_EQ(delay->getElapsed(), 0.0f);
    manager->update(0.5f);
    EXPECT_EQ(delay->getElapsed(), 0.5f);
    manager->update(0.5f);
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);
    EXPECT_EQ(delay->makeReverse()->getDuration(), 1.0f);
}

}  // namespace
