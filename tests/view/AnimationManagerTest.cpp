#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "2d/ActionFrame.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "ViewTestSupport.h"
#include "view/AnimationManager.h"
#include "AnimationTestSupport.h"

namespace {

using Vrn::AnimationManager;
using animtest::writeSheet;

std::vector<int> frameColumns(const std::vector<sg::SpriteFrame*>& frames)
{
    std::vector<int> columns;
    for (sg::SpriteFrame* frame : frames) {
        columns.push_back(static_cast<int>(frame->getPixelArea().origin.x) / 4);
        frame->release();
    }
    return columns;
}

class AnimationManagerTest : public viewtest::ViewTest {};

TEST_F(AnimationManagerTest, PrefixTakesFramesInByteOrder)
{
    writeSheet("am-walk", {{"walk_2", 0}, {"walk_10", 1}, {"idle_1", 2}, {"xwalk_1", 3}});
    AnimationManager& manager = AnimationManager::getInstance();
    EXPECT_EQ(manager.frameNamesInSheet("am-walk.plist", 0).size(), 4u);
    EXPECT_EQ(manager.frameNamesForPrefix("walk", "am-walk.plist", 0).size(), 2u);
    // walk_10 sorts before walk_2; xwalk_1 holds the prefix only further in.
    EXPECT_EQ(frameColumns(manager.getFrames("walk", "am-walk.plist", 0)), (std::vector<int>{1, 0}));
    EXPECT_EQ(frameColumns(manager.getFrames("", "am-walk.plist", 0)), (std::vector<int>{2, 1, 0, 3}));

    // A name in two sheets is taken once.
    writeSheet("am-more", {{"walk_10", 5}, {"walk_3", 6}});
    EXPECT_EQ(frameColumns(manager.getFrames("walk", AnimationManager::Sheets{"am-walk.plist", "am-more.plist"}, 0)),
              (std::vector<int>{1, 0, 6}));
}

TEST_F(AnimationManagerTest, ActionsRepeatAsAsked)
{
    writeSheet("am-run", {{"run_1", 0}, {"run_2", 1}, {"run_3", 2}});
    AnimationManager& manager = AnimationManager::getInstance();
    sg::Animation* animation = manager.createAnimation("run", {"am-run.plist"}, 0, 0.25f);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getAnimationFrames().size(), 3u);
    EXPECT_FLOAT_EQ(animation->totalDuration(), 0.75f);

    EXPECT_NE(dynamic_cast<sg::RepeatForever*>(manager.createAction("run", "am-run.plist", 0, -2, 0.1f)), nullptr);
    auto* three = dynamic_cast<sg::Repeat*>(manager.createAction("run", "am-run.plist", 0, 3, 0.1f));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getTimes(), 3u);
}

TEST_F(AnimationManagerTest, BadSheetsReportOnceAndCannotAnimate)
{
    // The name caches last for the process: every run takes fresh sheet names.
    static int run = 0;
    const std::string missing = "am-missing" + std::to_string(++run) + ".plist";
    const std::string empty = "am-empty" + std::to_string(run) + ".plist";
    viewtest::ContentErrors errors;
    AnimationManager& manager = AnimationManager::getInstance();
    EXPECT_TRUE(manager.frameNamesInSheet(missing, 0).empty());
    EXPECT_TRUE(manager.frameNamesInSheet(missing, 0).empty());
    EXPECT_EQ(errors.count("Invalid plist %s"), 1);

    viewtest::writeCacheFile(empty,
                             "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>other</key>"
                             "<string>x</string></dict></plist>\n");
    EXPECT_TRUE(manager.frameNamesForPrefix("", empty, 0).empty());
    EXPECT_TRUE(manager.frameNamesForPrefix("", empty, 0).empty());
    EXPECT_EQ(errors.count("Frames not found in %s"), 2);  // the missing sheet and the frameless one
    EXPECT_THROW(manager.createAnimation("", {empty}, 0, 0.1f), std::runtime_error);
    EXPECT_THROW(manager.createAction("walk", missing, 0, -2, 0.1f), std::runtime_error);

    // A listed frame the cache cannot make is fatal.
    writeSheet("am-broken", {{"broken_1", 0}}, "<key>broken_2</key><string>not a frame</string>");
    EXPECT_THROW(manager.getFrames("broken", "am-broken.plist", 0), std::runtime_error);
}

}  // namespace
