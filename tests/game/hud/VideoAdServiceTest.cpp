// The video-ad service the HUD asks: completions without an adapter, with a video ready, and one
// fetch at a time that ends every waiting completion.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VideoAdService.h"

using namespace Vrn;

namespace {

class FakeAdapter : public VideoAdService::Adapter {
public:
    bool isVideoReady() const override { return ready; }
    void fetchVideo(std::function<void(const std::string&)> done) override
    {
        ++fetches;
        pending = std::move(done);
    }
    bool isOfferWallAvailable() const override { return offerWall; }

    bool ready = false;
    bool offerWall = false;
    int fetches = 0;
    std::function<void(const std::string&)> pending;
};

class VideoAdServiceTest : public ::testing::Test {
protected:
    void TearDown() override { service().setAdapter(nullptr); }
    static VideoAdService& service() { return VideoAdService::instance(); }
    VideoAdService::Completion record()
    {
        return [this](const std::string& result) { results.push_back(result); };
    }
    std::vector<std::string> results;
};

TEST_F(VideoAdServiceTest, WithoutAdapterEveryCompletionRunsAtOnceWithNothing)
{
    EXPECT_FALSE(service().isVideoReady());
    EXPECT_FALSE(service().isOfferWallAvailable());
    service().fetchVideo(record());
    service().fetchVideo(record());
    EXPECT_EQ(results, (std::vector<std::string>{"", ""}));
}

TEST_F(VideoAdServiceTest, OneFetchAtATimeEndsEveryWaitingCompletion)
{
    auto adapter = std::make_shared<FakeAdapter>();
    service().setAdapter(adapter);
    service().fetchVideo(record());
    service().fetchVideo(record());
    EXPECT_EQ(adapter->fetches, 1);
    EXPECT_TRUE(results.empty());
    adapter->pending("video");
    EXPECT_EQ(results, (std::vector<std::string>{"video", "video"}));
    EXPECT_FALSE(service().isFetching());

    // A ready video answers at once, without a fetch.
    adapter->ready = true;
    service().fetchVideo(record());
    EXPECT_EQ(adapter->fetches, 1);
    EXPECT_EQ(results.size(), 3u);
}

}  // namespace
