#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestFiles.h"
#include "audio/SASoundEngine.h"
#include "audio/linux/AudioPlayer.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "support/TempDir.h"

namespace {

struct CountingDelegate : sg::AudioPlayerDelegate {
    int finished = 0;
    void audioPlayerDidFinishPlaying(sg::AudioPlayer*, bool successfully) override { finished += successfully ? 1 : 0; }
};

TEST(AudioPlayer, PlaysItsLoopsThenReportsTheEndOnTheFrameTick) {
    Vrn::TestSupport::TempDir dir;
    auto* engine = new sg::SASoundEngine();  // the OpenAL context
    const auto path = AudioTest::writeWav(dir.path() / "blip.wav", 22050, 441);  // 20 ms
    bool ok = false;
    sg::AudioPlayer player(path.string(), ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(player.duration(), 0.02, 1e-6);
    CountingDelegate delegate;
    player.setDelegate(&delegate);
    player.setNumberOfLoops(1);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());

    // The mixer runs on its own thread; the frame tick notices the end.
    sg::Scheduler* scheduler = sg::Director::getInstance()->getScheduler();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (delegate.finished == 0 && std::chrono::steady_clock::now() < deadline) {
        scheduler->tick(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.currentTime(), 0.0);

    bool missing = true;
    sg::AudioPlayer none((dir.path() / "none.ogg").string(), missing);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(none.play());
    engine->release();
}

}  // namespace
