#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/Asio.h"

using namespace Vrn;

namespace {
class AsioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Asio::clearUnlimitedDrain();
        Asio::resetMainThreadQueue();
    }
    void TearDown() override
    {
        Asio::clearUnlimitedDrain();
        Asio::resetMainThreadQueue();
    }
};
}  // namespace

TEST_F(AsioTest, LimitedDrainRunsFiveAFrameInOrder)
{
    std::vector<int> ran;
    for (int i = 0; i < 10; ++i) Asio::postToMainThread([&ran, i] { ran.push_back(i); });
    Asio::drainMainThreadQueue();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    Asio::drainMainThreadQueue();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(AsioTest, UnlimitedDrainRunsChainedTasksInTheSameDrain)
{
    Asio::setUnlimitedDrain();
    std::vector<int> ran;
    for (int i = 0; i < 8; ++i) Asio::postToMainThread([&ran, i] { ran.push_back(i); });
    Asio::postToMainThread([&ran] { Asio::postToMainThread([&ran] { ran.push_back(99); }); });
    Asio::drainMainThreadQueue();
    EXPECT_EQ(ran.size(), 9u);
    EXPECT_EQ(ran.back(), 99);
}

TEST_F(AsioTest, EmptyDrainLeavesTheQueueUsable)
{
    Asio::drainMainThreadQueue();
    bool ran = false;
    Asio::postToMainThread([&] { ran = true; });
    Asio::drainMainThreadQueue();
    EXPECT_TRUE(ran);
}

TEST_F(AsioTest, DroppedHandleStillRunsAndHandleForgetsTheTaskAfterwards)
{
    bool ran = false;
    Asio::Handle h = Asio::postToMainThread([&] { ran = true; });
    ASSERT_NE(h->wrapper, nullptr);
    EXPECT_FALSE(h->wrapper->done);
    Asio::postToMainThread([&] {});  // a second, dropped handle
    Asio::drainMainThreadQueue();
    EXPECT_TRUE(ran);
    EXPECT_EQ(h->wrapper, nullptr);
}

TEST_F(AsioTest, ResetDestroysWaitingTasksUnrun)
{
    bool ran = false;
    auto h = Asio::postToMainThread([&] { ran = true; });
    Asio::resetMainThreadQueue();
    EXPECT_EQ(h->wrapper, nullptr);
    Asio::drainMainThreadQueue();
    EXPECT_FALSE(ran);
}

TEST_F(AsioTest, ThrowingTaskLeavesTheRestQueued)
{
    std::vector<int> ran;
    Asio::postToMainThread([] { throw std::runtime_error("boom"); });
    Asio::postToMainThread([&] { ran.push_back(1); });
    EXPECT_THROW(Asio::drainMainThreadQueue(), std::runtime_error);
    EXPECT_TRUE(ran.empty());
    Asio::drainMainThreadQueue();
    EXPECT_EQ(ran, std::vector<int>{1});
}

TEST_F(AsioTest, PostsFromManyThreadsRacingResetsAreNeitherLostNorCorrupt)
{
    Asio::setUnlimitedDrain();
    std::atomic<int> ran{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> posters;
    constexpr int kPerThread = 2000;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) Asio::postToMainThread([&] { ++ran; });
        });
    std::thread resetter([&] {
        while (!stop) Asio::resetMainThreadQueue();
    });
    for (auto& p : posters) p.join();
    stop = true;
    resetter.join();
    // Whatever a reset destroyed is gone; what is left runs exactly once.
    Asio::drainMainThreadQueue();
    const int afterDrain = ran.load();
    EXPECT_LE(afterDrain, 4 * kPerThread);
    for (int i = 0; i < 100; ++i) Asio::postToMainThread([&] { ++ran; });
    Asio::drainMainThreadQueue();
    EXPECT_EQ(ran.load(), afterDrain + 100);
}
