#include <gtest/gtest.h>
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

#include "AudioTestFiles.h"
#include "audio/SAAudioManager.h"
#include "audio/SASoundEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/linux/AudioPlatform.h"
#include "audio/linux/SimpleAudioEngine_linux.h"
#include "support/TempDir.h"

namespace {

class SimpleAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        sg::AudioSession::sharedInstance().reset();
        sg::SAAudioManager::configure(sg::kCDModeEffectsAndMusic);
        click = AudioTest::writeWav(dir.path() / "click.wav", 22050, 22050 * 3).string();
        boom = AudioTest::writeWav(dir.path() / "boom.wav", 22050, 2205).string();
        music = AudioTest::writeWav(dir.path() / "music.wav", 22050, 22050 * 5).string();
    }
    void TearDown() override {
        sgaudio::SimpleAudioEngine::end();
        sg::AudioSession::sharedInstance().reset();
    }

    sgaudio::SimpleAudioEngine* audio() { return sgaudio::SimpleAudioEngine::getInstance(); }
    sg::SASoundEngine* engine() { return sg::SAAudioManager::sharedManager()->soundEngine(); }

    Vrn::TestSupport::TempDir dir;
    std::string click, boom, music;
};

TEST_F(SimpleAudioEngineTest, GetInstanceAloneStartsNothing) {
    ASSERT_NE(audio(), nullptr);
    EXPECT_EQ(audio(), sgaudio::SimpleAudioEngine::getInstance());
    EXPECT_EQ(sg::SAAudioManager::sharedManagerState(), sg::kCDManagerUninitialised);
    audio()->stopAllEffects();
    EXPECT_EQ(sg::SAAudioManager::sharedManagerState(), sg::kCDManagerInitialised);
    EXPECT_EQ(sg::SAAudioManager::sharedManager()->resignBehavior(), sg::kCDResignPauseAndResume);
}

TEST_F(SimpleAudioEngineTest, VolumesAreClamped) {
    audio()->setEffectsVolume(1.7f);
    EXPECT_FLOAT_EQ(engine()->masterGain(), 1.0f);
    audio()->setBackgroundMusicVolume(-0.2f);
    EXPECT_FLOAT_EQ(sg::SAAudioManager::sharedManager()->backgroundMusic()->volume(), 0.0f);
    audio()->setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.4f);
    audio()->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.25f);
    // The platform side passes values on unchanged.
    sg::SimpleAudioEngine::sharedEngine()->setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.5f);
}

TEST_F(SimpleAudioEngineTest, SameEffectLoadsOncePlaysOnTwoSources) {
    const unsigned int first = audio()->playEffect(click.c_str());
    const unsigned int second = audio()->playEffect(click.c_str());
    EXPECT_NE(first, sg::kCDPlayRefused);
    EXPECT_NE(second, sg::kCDPlayRefused);
    EXPECT_NE(first, second);
    EXPECT_TRUE(engine()->validateBufferId(0));
    EXPECT_FALSE(engine()->validateBufferId(1));

    audio()->pauseEffect(first);
    ALint state = 0;
    alGetSourcei(first, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PAUSED);
    audio()->resumeEffect(first);
    alGetSourcei(first, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    audio()->stopEffect(first);
    alGetSourcei(first, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    alGetSourcei(second, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    audio()->stopAllEffects();
    alGetSourcei(second, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
}

TEST_F(SimpleAudioEngineTest, MissingEffectIsRefusedAndItsIdReused) {
    const std::string missing = (dir.path() / "missing.wav").string();
    const unsigned int id = audio()->playEffect(missing.c_str());
    EXPECT_EQ(id, 0x0FEEDBABu);
    audio()->stopEffect(id);
    audio()->pauseEffect(id);
    audio()->resumeEffect(id);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    audio()->preloadEffect(boom.c_str());
    EXPECT_TRUE(engine()->validateBufferId(0));

    audio()->unloadEffect(boom.c_str());
    EXPECT_FALSE(engine()->validateBufferId(0));
    audio()->preloadEffect(click.c_str());
    EXPECT_TRUE(engine()->validateBufferId(0));
    // Names resolve against the bundle.
    EXPECT_EQ(audio()->playEffect("sfx/not-there.wav"), sg::kCDPlayRefused);
    std::filesystem::create_directories(AudioTest::bundleDir() / "fx");
    AudioTest::writeWav(AudioTest::bundleDir() / "fx/bell.wav", 22050, 2205);
    EXPECT_NE(audio()->playEffect("fx/bell.wav"), sg::kCDPlayRefused);
}

TEST_F(SimpleAudioEngineTest, MuteKeepsTheVolumeToRestore) {
    audio()->setEffectsVolume(0.6f);
    sg::SimpleAudioEngine::sharedEngine()->setMute(true);
    EXPECT_TRUE(sg::SAAudioManager::sharedManager()->mute());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.6f);
    ALfloat listener = 1.0f;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 0.0f);
    sg::SimpleAudioEngine::sharedEngine()->setMute(false);
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 0.6f);

    sg::SimpleAudioEngine::sharedEngine()->setEnabled(false);
    EXPECT_EQ(audio()->playEffect(click.c_str()), sg::kCDPlayRefused);
    sg::SimpleAudioEngine::sharedEngine()->setEnabled(true);
    EXPECT_NE(audio()->playEffect(click.c_str()), sg::kCDPlayRefused);
}

TEST_F(SimpleAudioEngineTest, MusicGoesThroughTheManager) {
    EXPECT_TRUE(audio()->willPlayBackgroundMusic());
    audio()->preloadBackgroundMusic(music.c_str());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic(music.c_str(), true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->rewindBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, EndStartsAfresh) {
    audio()->setEffectsVolume(0.5f);
    audio()->preloadEffect(click.c_str());
    sgaudio::SimpleAudioEngine::end();
    EXPECT_EQ(sg::SAAudioManager::sharedManagerState(), sg::kCDManagerUninitialised);

    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(sg::SAAudioManager::sharedManagerState(), sg::kCDManagerInitialised);
    EXPECT_FALSE(engine()->validateBufferId(0));
    audio()->preloadEffect(boom.c_str());
    EXPECT_TRUE(engine()->validateBufferId(0));  // the fresh buffer manager starts at id 0
}

TEST_F(SimpleAudioEngineTest, SoundSourceForFile) {
    sg::SASoundSource* source = sg::SimpleAudioEngine::sharedEngine()->soundSourceForFile(click);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 3.0f);
    EXPECT_EQ(sg::SimpleAudioEngine::sharedEngine()->soundSourceForFile((dir.path() / "x.wav").string()), nullptr);
}

TEST_F(SimpleAudioEngineTest, SessionHandlerFollowsInterruptions) {
    audio()->stopAllEffects();
    void* context = engine()->openALContext();
    {
        sg::AudioEngineSessionHandler handler;
        sg::AudioEngineSessionHandler::setContextSlot(context);
        sg::AudioSession::sharedInstance().beginInterruption();
        EXPECT_EQ(alcGetCurrentContext(), nullptr);
        sg::AudioSession::sharedInstance().endInterruption();
        EXPECT_EQ(alcGetCurrentContext(), context);
        sg::AudioEngineSessionHandler::setContextSlot(nullptr);
    }
    EXPECT_EQ(sg::AudioNotificationCenter::defaultCenter().observerCount(sg::AVAudioSessionInterruptionNotification), 0u);
}

}  // namespace
