#include "2d/ActionTransform.h"
#include "ActionTestSupport.h"
#include "common/Notif/NotificationPost.h"

namespace {

using actiontest::ActionTest;
using actiontest::TweenNode;

class InstantTest : public ActionTest {};

TEST_F(InstantTest, ShowActsAtTheNextUpdateNotWhenAdded) {
    auto* node = sg::Node::make();
    node->setVisible(false);
    manager->attachAction(sg::Show::make(), node, false);
    EXPECT_FALSE(node->isVisible());
    manager->update(0.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);

    EXPECT_NE(dynamic_cast<sg::Hide*>(sg::Show::make()->makeReverse()), nullptr);
    EXPECT_NE(dynamic_cast<sg::Show*>(sg::Hide::make()->makeReverse()), nullptr);
}

TEST_F(InstantTest, ToggleTwiceLeavesTheNodeAsItWas) {
    auto* node = sg::Node::make();
    auto* seq = sg::Sequence::make(sg::ToggleVisibility::make(), sg::DelayTime::make(1.0f),
                                   sg::ToggleVisibility::make(), nullptr);
    manager->attachAction(seq, node, false);
    manager->update(0.0f);
    EXPECT_FALSE(node->isVisible());
    manager->update(2.0f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(InstantTest, PlaceAndNoTarget) {
    auto* node = sg::Node::make();
    auto* place = sg::Place::make(sg::Vec2(5.0f, 6.0f));
    place->applyProgress(1.0f);  // no target: nothing
    manager->attachAction(place->makeReverse(), node, false);
    manager->update(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 6.0f);
}

TEST_F(InstantTest, RemoveSelfWithCleanupStopsTheSequenceThatHoldsIt) {
    auto* parent = sg::Node::make();
    auto* child = sg::Node::make();
    parent->attachChild(child);
    child->setActionManager(manager);
    auto* seq = sg::Sequence::make(sg::RemoveSelf::make(true), sg::DelayTime::make(5.0f));
    manager->attachAction(seq, child, false);
    manager->attachAction(sg::RemoveSelf::make(true)->makeReverse(), sg::Node::make(), false);  // no parent
    manager->update(1.0f);
    EXPECT_EQ(child->getParentNode(), nullptr);
    EXPECT_EQ(parent->getChildCount(), 0u);
    EXPECT_EQ(manager->countActionsOfTarget(child), 0);
    EXPECT_TRUE(sg::RemoveSelf::make(true)->makeReverse()->isCleanup());
}

TEST_F(InstantTest, CallFuncCopiesItsCallback) {
    auto* node = sg::Node::make();
    manager->attachAction(sg::CallFunc::make({}), node, false);  // empty: nothing
    manager->update(0.1f);

    std::vector<int> seen;
    int counter = 0;
    auto* call = sg::CallFunc::make([&seen, counter]() mutable { seen.push_back(++counter); });
    auto* copy = call->cloneAction();
    manager->attachAction(call, node, false);
    manager->update(0.1f);
    manager->attachAction(copy, node, false);
    manager->update(0.1f);
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));  // each holds its own state
}

struct LevelUpNote {
    int level;
};

struct Listener : Vrn::Lifetime {
    std::vector<int> heard;
    void onLevelUp(const LevelUpNote& note) { heard.push_back(note.level); }
};

TEST_F(InstantTest, NotificationPostPostsItsNoteWhenReached) {
    Listener listener;
    std::vector<int>& heard = listener.heard;
    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    nc.subscribe<LevelUpNote>({&Listener::onLevelUp, listener});

    auto* node = sg::Node::make();
    auto* post = Vrn::NotificationPost<LevelUpNote>::create(LevelUpNote{4});
    auto* seq = sg::Sequence::make(sg::DelayTime::make(1.0f), post);
    manager->attachAction(seq, node, false);
    manager->update(0.5f);
    EXPECT_TRUE(heard.empty());
    manager->update(1.0f);
    EXPECT_EQ(heard, (std::vector<int>{4}));

    EXPECT_EQ(post->cloneAction()->getNote().level, 4);
    EXPECT_EQ(post->makeReverse()->getNote().level, 4);
    nc.unsubscribe(&listener);
}

// ---- tween

class TweenTest : public ActionTest {};

TEST_F(TweenTest, HandsTheKeyAndValueToTheTarget) {
    auto* node = TweenNode::make();
    auto* tween = sg::ActionTween::make(2.0f, 0.0f, 10.0f, "width");
    manager->attachAction(tween, node, false);
    manager->update(0.0f);
    manager->update(1.0f);
    manager->update(1.0f);
    EXPECT_EQ(node->values, (std::vector<float>{0.0f, 5.0f, 10.0f}));
    EXPECT_EQ(node->keys, (std::vector<std::string>{"width", "width", "width"}));

    auto* reverse = tween->makeReverse();
    EXPECT_EQ(reverse->getKey(), "width");
    EXPECT_EQ(reverse->getDuration(), 2.0f);
    auto* other = TweenNode::make();
    manager->attachAction(reverse->cloneAction(), other, false);
    manager->update(0.0f);
    manager->update(0.5f);
    EXPECT_EQ(other->values, (std::vector<float>{10.0f, 7.5f}));

    // A target that is not a tween delegate is left alone.
    auto* plain = sg::Node::make();
    manager->attachAction(sg::ActionTween::make(1.0f, 0.0f, 1.0f, "x"), plain, false);
    manager->update(0.5f);
}

}  // namespace
