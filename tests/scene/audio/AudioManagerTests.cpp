#include <gtest/gtest.h>
#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "audio/SAAudioManager.h"
#include "audio/SASoundEngine.h"
#include "audio/linux/AudioPlatform.h"
#include "audio/linux/AudioPlayer.h"
#include "support/TempDir.h"

namespace {

using sg::AudioSession;
using sg::SAAudioManager;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSession::sharedInstance().reset();
        SAAudioManager::configure(sg::kCDModeMusicUnlessOtherAudio);
        music = AudioTest::writeWav(dir.path() / "music.wav", 22050, 22050 * 5).string();
        other = AudioTest::writeWav(dir.path() / "other.wav", 22050, 22050 * 5).string();
    }
    void TearDown() override {
        SAAudioManager::end();
        AudioSession::sharedInstance().reset();
    }

    SAAudioManager* manager() { return SAAudioManager::sharedManager(); }
    sg::AudioPlayer* player() { return manager()->backgroundMusic()->audioSourcePlayer(); }

    Vrn::TestSupport::TempDir dir;
    std::string music;
    std::string other;
};

TEST_F(AudioManagerTest, ModeChoosesCategoryAndWhetherMusicPlays) {
    const struct {
        int mode;
        bool otherAudio;
        const char* category;
        bool music;
    } cases[] = {
        {sg::kCDModeEffectsOnly, false, sg::AVAudioSessionCategoryAmbient, false},
        {sg::kCDModeEffectsAndMusic, true, sg::AVAudioSessionCategorySoloAmbient, true},
        {sg::kCDModeMusicUnlessOtherAudio, false, sg::AVAudioSessionCategorySoloAmbient, true},
        {sg::kCDModeMusicUnlessOtherAudio, true, sg::AVAudioSessionCategoryAmbient, false},
        {sg::kCDModeMediaPlayback, true, sg::AVAudioSessionCategoryPlayback, true},
        {sg::kCDModePlayAndRecord, false, sg::AVAudioSessionCategoryPlayAndRecord, true},
        {99, true, sg::AVAudioSessionCategoryAmbient, false},
    };
    for (const auto& c : cases) {
        AudioSession::sharedInstance().setOtherAudioPlaying(c.otherAudio);
        manager()->setMode(c.mode);
        EXPECT_EQ(manager()->audioSessionCategory(), c.category) << c.mode;
        EXPECT_EQ(AudioSession::sharedInstance().category(), c.category) << c.mode;
        EXPECT_EQ(manager()->willPlayBackgroundMusic(), c.music) << c.mode;
    }
}

TEST_F(AudioManagerTest, CreationIsAnnouncedAndStateFollows) {
    int announced = 0;
    sg::AudioNotificationCenter::defaultCenter().addObserver(
        this, sg::kCDN_AudioManagerInitialised, [&](const sg::AudioNotification&) { ++announced; });
    EXPECT_EQ(SAAudioManager::sharedManagerState(), sg::kCDManagerUninitialised);
    SAAudioManager::initAsynchronously(sg::kCDModeEffectsAndMusic);
    SAAudioManager::initAsynchronously(sg::kCDModeEffectsOnly);  // already under way: ignored
    sg::AudioOperationQueue::waitUntilAllOperationsAreFinished();
    EXPECT_EQ(SAAudioManager::sharedManagerState(), sg::kCDManagerInitialised);
    EXPECT_EQ(manager()->mode(), sg::kCDModeEffectsAndMusic);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(manager()->soundEngine()->functioning());
    EXPECT_TRUE(manager()->backgroundMusic()->backgroundMusic());
    EXPECT_FALSE(manager()->audioSourceForChannel(1)->backgroundMusic());
    EXPECT_EQ(manager()->audioSourceForChannel(2), nullptr);
    sg::AudioNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(AudioManagerTest, OtherAudioAtStartKeepsMusicSilent) {
    AudioSession::sharedInstance().setOtherAudioPlaying(true);
    EXPECT_EQ(AudioSession::sharedInstance().category(), "");
    manager()->playBackgroundMusic(music, true);
    EXPECT_EQ(manager()->audioSessionCategory(), sg::AVAudioSessionCategoryAmbient);
    EXPECT_EQ(manager()->backgroundMusic()->audioSourceFilePath(), music);
    ASSERT_NE(player(), nullptr);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->pauseBackgroundMusic();
    manager()->resumeBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, MusicTransport) {
    manager()->playBackgroundMusic(music, true);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    EXPECT_EQ(player()->numberOfLoops(), -1);
    manager()->pauseBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_TRUE(manager()->backgroundMusic()->paused());
    manager()->resumeBackgroundMusic();
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());

    // Playing the same file again starts it from the beginning.
    player()->setCurrentTime(3.0);
    EXPECT_GE(player()->currentTime(), 3.0);
    manager()->playBackgroundMusic(music, false);
    EXPECT_LT(player()->currentTime(), 1.0);
    EXPECT_EQ(player()->numberOfLoops(), 0);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());

    player()->setCurrentTime(3.0);
    manager()->rewindBackgroundMusic();
    EXPECT_LT(player()->currentTime(), 1.0);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());

    manager()->stopBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->resumeBackgroundMusic();  // stopped, not paused
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());

    // Another file replaces the player.
    player()->setCurrentTime(3.0);
    manager()->playBackgroundMusic(other, true);
    EXPECT_EQ(manager()->backgroundMusic()->audioSourceFilePath(), other);
    EXPECT_LT(player()->currentTime(), 1.0);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, MutedMusicLoadsWithoutPlaying) {
    manager()->backgroundMusic()->setVolume(0.6f);
    manager()->setMute(true);
    manager()->playBackgroundMusic(music, true);
    ASSERT_NE(player(), nullptr);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(player()->volume(), 0.0f);
    EXPECT_TRUE(manager()->soundEngine()->mute());
    manager()->setMute(false);
    EXPECT_FLOAT_EQ(player()->volume(), 0.6f);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, PreloadingTheLoadedFileLeavesTheChannelAsItIs) {
    manager()->preloadBackgroundMusic(music);
    manager()->setMute(true);
    manager()->preloadBackgroundMusic(music);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(player()->volume(), 0.0f);

    manager()->setMute(false);
    manager()->playBackgroundMusic(music, true);
    manager()->pauseBackgroundMusic();
    manager()->preloadBackgroundMusic(music);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_TRUE(manager()->backgroundMusic()->paused());

    manager()->resumeBackgroundMusic();
    manager()->preloadBackgroundMusic(music);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, UnreadableMusicCountsAsLoadedAndPlaysNothing) {
    manager()->playBackgroundMusic((dir.path() / "missing.mp3").string(), true);
    EXPECT_EQ(player(), nullptr);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->pauseBackgroundMusic();
    manager()->resumeBackgroundMusic();
    manager()->rewindBackgroundMusic();
    manager()->stopBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, DisablingSilencesEffectsAndMusic) {
    manager()->playBackgroundMusic(music, true);
    manager()->setEnabled(false);
    EXPECT_FALSE(manager()->soundEngine()->enabled());
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_LT(player()->currentTime(), 0.5);
    manager()->playBackgroundMusic(music, true);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->setEnabled(true);
    manager()->playBackgroundMusic(music, true);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, CompletionReachesTheListener) {
    int finished = 0;
    manager()->setBackgroundMusicCompletionListener([&] { ++finished; });
    manager()->playBackgroundMusic(music, false);
    manager()->backgroundMusic()->audioPlayerDidFinishPlaying(player(), true);
    EXPECT_EQ(finished, 1);
    // The other channel is not the music.
    manager()->audioSourceLoad(other, 1)->audioPlayerDidFinishPlaying(nullptr, true);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioManagerTest, PauseAndResumeAcrossResigning) {
    manager()->setResignBehavior(sg::kCDResignPauseAndResume, true);
    manager()->setResignBehavior(sg::kCDResignPauseAndResume, true);  // observed once
    EXPECT_EQ(sg::AudioNotificationCenter::defaultCenter().observerCount(sg::UIApplicationWillResignActiveNotification), 1u);
    manager()->playBackgroundMusic(music, true);
    auto& center = sg::AudioNotificationCenter::defaultCenter();
    center.post(sg::UIApplicationWillResignActiveNotification);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_EQ(AudioSession::sharedInstance().category(), sg::AVAudioSessionCategoryAmbient);
    EXPECT_TRUE(manager()->backgroundMusic()->systemPaused());
    center.post(sg::UIApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    EXPECT_EQ(AudioSession::sharedInstance().category(), sg::AVAudioSessionCategorySoloAmbient);

    // Paused music stays silent.
    manager()->pauseBackgroundMusic();
    center.post(sg::UIApplicationWillResignActiveNotification);
    center.post(sg::UIApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->resumeBackgroundMusic();
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());

    center.post(sg::UIApplicationWillTerminateNotification);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, BecomingActiveWithoutResigningChangesNothing) {
    manager()->setResignBehavior(sg::kCDResignStop, false);
    manager()->playBackgroundMusic(music, true);
    manager()->pauseBackgroundMusic();
    AudioSession::sharedInstance().setCategory("custom");
    manager()->applicationDidBecomeActive();
    EXPECT_EQ(AudioSession::sharedInstance().category(), "custom");
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());

    manager()->resumeBackgroundMusic();
    manager()->applicationWillResignActive();  // stop behaviour
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->applicationDidBecomeActive();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, InterruptionRetriesActivationThenRestoresTheContext) {
    manager()->playBackgroundMusic(music, true);
    void* context = manager()->soundEngine()->openALContext();
    manager()->audioSessionSetActive(true);
    std::vector<double> sleeps;
    AudioSession::sharedInstance().setSleepFunction([&](double s) { sleeps.push_back(s); });

    AudioSession::sharedInstance().beginInterruption();
    EXPECT_TRUE(manager()->interrupted());
    EXPECT_FALSE(manager()->audioSessionActive());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());

    AudioSession::sharedInstance().refuseActivations(100);
    const int attemptsBefore = AudioSession::sharedInstance().activationAttempts();
    AudioSession::sharedInstance().endInterruption();
    EXPECT_EQ(AudioSession::sharedInstance().activationAttempts() - attemptsBefore, 11);
    EXPECT_EQ(sleeps, std::vector<double>(10, 0.5));
    EXPECT_FALSE(manager()->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), context);
    // The music picks up again after the interruption.
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, LostContextDuringInterruptionIsRestoredByTheFailingPlay) {
    sg::SASoundEngine* engine = manager()->soundEngine();
    ASSERT_TRUE(engine->loadBuffer(0, music));
    int reports = 0;
    sg::AudioNotificationCenter::defaultCenter().addObserver(this, sg::kCDN_BadAlContext,
                                                             [&](const sg::AudioNotification&) { ++reports; });
    manager()->audioSessionInterrupted();
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDNoSource);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(manager()->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), engine->openALContext());
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDNoSource);
    sg::AudioNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(AudioManagerTest, DeviceMutedWhenTheRouteIsMissingOrEmpty) {
    EXPECT_FALSE(manager()->isDeviceMuted());
    AudioSession::sharedInstance().setAudioRoute("");
    EXPECT_TRUE(manager()->isDeviceMuted());
    AudioSession::sharedInstance().setAudioRoute("Headphones", false);
    EXPECT_TRUE(manager()->isDeviceMuted());
}

TEST_F(AudioManagerTest, BufferManagerReusesFreedIds) {
    sg::SABufferManager buffers(manager()->soundEngine());
    const std::string a = AudioTest::writeWav(dir.path() / "a.wav", 22050, 100).string();
    const std::string b = AudioTest::writeWav(dir.path() / "b.wav", 22050, 100).string();
    const std::string c = AudioTest::writeWav(dir.path() / "c.wav", 22050, 100).string();
    EXPECT_EQ(buffers.bufferForFile(a, false), -1);
    EXPECT_EQ(buffers.bufferForFile(a, true), 0);
    EXPECT_EQ(buffers.bufferForFile(a, true), 0);
    EXPECT_EQ(buffers.bufferForFile(b, true), 1);
    buffers.releaseBufferForFile(a);
    EXPECT_FALSE(manager()->soundEngine()->validateBufferId(0));
    EXPECT_EQ(buffers.bufferForFile(c, true), 0);
    EXPECT_EQ(buffers.bufferForFile((dir.path() / "none.wav").string(), true), -1);
    EXPECT_EQ(buffers.bufferForFile(a, true), 2);
    buffers.releaseBufferForFile("never loaded");
}

}  // namespace
