#include <gtest/gtest.h>
#include <AL/al.h>
#include <sndfile.h>

#include <string>

#include "AudioTestFiles.h"
#include "audio/SASoundEngine.h"
#include "audio/linux/AudioPlatform.h"
#include "base/Ref.h"
#include "support/TempDir.h"

namespace {

class SoundEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = new sg::SASoundEngine();
        ASSERT_TRUE(engine->functioning());
        // Five seconds: long enough to still play while the test looks.
        longWav = AudioTest::writeWav(dir.path() / "long.wav", 22050, 22050 * 5).string();
    }
    void TearDown() override { engine->release(); }

    bool playing(unsigned int source) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    Vrn::TestSupport::TempDir dir;
    sg::SASoundEngine* engine = nullptr;
    std::string longWav;
};

TEST_F(SoundEngineTest, StartsWithAllSourcesInOneGroup) {
    EXPECT_EQ(engine->sourceTotal(), sg::kCDSourceLimit);
    EXPECT_EQ(engine->sourceGroupTotal(), 1u);
    EXPECT_EQ(engine->bufferTotalCount(), sg::kCDBufferStartCount);
    EXPECT_TRUE(engine->enabled());
    EXPECT_FALSE(engine->mute());
    EXPECT_TRUE(engine->getGainWorks());
}

TEST_F(SoundEngineTest, PlaysOnRotatingSourcesAndCutsOffTheNextWhenAllAreBusy) {
    ASSERT_TRUE(engine->loadBuffer(0, longWav));
    unsigned int ids[32];
    for (unsigned int& id : ids) {
        id = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
        ASSERT_NE(id, sg::kCDPlayRefused);
        ASSERT_NE(id, sg::kCDNoSource);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    for (unsigned int id : ids) EXPECT_TRUE(playing(id));
    // All 32 play: the 33rd takes the first source again.
    EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), ids[0]);
    EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), ids[1]);
}

TEST_F(SoundEngineTest, NonInterruptibleGroupRefusesWhenAllItsSourcesPlay) {
    ASSERT_TRUE(engine->loadBuffer(0, longWav));
    engine->defineSourceGroups(std::vector<int>{2, 30});
    engine->setSourceGroupNonInterruptible(0, true);
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDNoSource);
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDNoSource);
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDNoSource);
    EXPECT_EQ(engine->playSound(0, 7, 1, 0, 1, false), sg::kCDNoSource);  // no such group
    // A flagged group refuses and stops its sources.
    engine->setSourceGroupEnabled(1, true);
    EXPECT_TRUE(engine->sourceGroupEnabled(1));
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, false), sg::kCDPlayRefused);
}

TEST_F(SoundEngineTest, GroupDefinitionsBeyondTheSourcesAreCut) {
    engine->defineSourceGroups(std::vector<int>{30, 10, -3});
    ASSERT_TRUE(engine->loadBuffer(0, longWav));
    EXPECT_EQ(engine->sourceGroupTotal(), 3u);
    // Group 1 holds the two sources left; group 2 none.
    EXPECT_NE(engine->playSound(0, 1, 1, 0, 1, false), sg::kCDNoSource);
    EXPECT_EQ(engine->playSound(0, 2, 1, 0, 1, false), sg::kCDNoSource);
}

TEST_F(SoundEngineTest, RefusesUnloadedFailedAndDisabled) {
    EXPECT_EQ(engine->playSound(3, 0, 1, 0, 1, false), sg::kCDPlayRefused);  // never loaded
    EXPECT_EQ(engine->playSound(-1, 0, 1, 0, 1, false), sg::kCDPlayRefused);
    EXPECT_EQ(engine->playSound(500, 0, 1, 0, 1, false), sg::kCDPlayRefused);
    EXPECT_FALSE(engine->loadBufferFromData(4, nullptr, AL_FORMAT_MONO16, 10, 22050));  // failed
    EXPECT_EQ(engine->playSound(4, 0, 1, 0, 1, false), sg::kCDPlayRefused);
    EXPECT_FALSE(engine->loadBuffer(5, (dir.path() / "missing.wav").string()));
    EXPECT_EQ(engine->playSound(5, 0, 1, 0, 1, false), sg::kCDPlayRefused);

    ASSERT_TRUE(engine->loadBuffer(0, longWav));
    const unsigned int id = engine->playSound(0, 0, 1, 0, 1, true);
    engine->setEnabled(false);
    EXPECT_FALSE(playing(id));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDPlayRefused);
    engine->setEnabled(true);
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDPlayRefused);
}

TEST_F(SoundEngineTest, BufferTableGrowsInStepsOfSixteen) {
    std::vector<short> data(100, 0);
    struct Case {
        int id;
        int total;
    };
    for (const Case& c : {Case{63, 64}, Case{70, 80}, Case{80, 96}, Case{96, 112}}) {
        sg::SASoundEngine* fresh = (c.id == 63) ? engine : new sg::SASoundEngine();
        EXPECT_TRUE(fresh->loadBufferFromData(c.id, data.data(), AL_FORMAT_MONO16, 200, 22050)) << c.id;
        EXPECT_EQ(fresh->bufferTotalCount(), c.total) << c.id;
        EXPECT_TRUE(fresh->validateBufferId(c.id));
        if (fresh != engine) fresh->release();
    }
    EXPECT_FALSE(engine->loadBufferFromData(-1, data.data(), AL_FORMAT_MONO16, 200, 22050));
}

TEST_F(SoundEngineTest, DurationsFromFileData) {
    ASSERT_TRUE(engine->loadBuffer(0, AudioTest::writeWav(dir.path() / "a.wav", 22050, 22050).string()));
    EXPECT_EQ(engine->bufferSizeInBytes(0), 44100);
    EXPECT_EQ(engine->bufferFrequencyInHertz(0), 22050);
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(0), 1.0f);

    const auto stereo8 = AudioTest::writeSound(dir.path() / "s8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 8000, 4000);
    ASSERT_TRUE(engine->loadBuffer(1, stereo8.string()));
    EXPECT_EQ(engine->bufferSizeInBytes(1), 8000);
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(1), 0.5f);

    // Not WAV: decoded to 16-bit.
    const auto caf = AudioTest::writeSound(dir.path() / "c.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_24, 2, 44100, 11025);
    ASSERT_TRUE(engine->loadBuffer(2, caf.string()));
    EXPECT_EQ(engine->bufferSizeInBytes(2), 11025 * 4);
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(2), 0.25f);

    EXPECT_EQ(engine->bufferDurationInSeconds(9), -1.0f);
    EXPECT_EQ(engine->bufferSizeInBytes(9), -1);
    EXPECT_EQ(engine->bufferFrequencyInHertz(9), -1);
}

TEST_F(SoundEngineTest, RejectsUnsupportedFiles) {
    const struct {
        const char* name;
        int format;
        int channels;
    } cases[] = {
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1},
        {"24bit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1},
        {"big.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1},
        {"quad.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4},
        {"quad.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 4},
    };
    int id = 0;
    for (const auto& c : cases) {
        const auto path = AudioTest::writeSound(dir.path() / c.name, c.format, c.channels, 22050, 100);
        EXPECT_FALSE(engine->loadBuffer(id, path.string())) << c.name;
        EXPECT_FALSE(engine->validateBufferId(id)) << c.name;
        ++id;
    }
    const auto text = dir.write("noise.wav", "not a sound file");
    EXPECT_FALSE(engine->loadBuffer(id, text.string()));
}

TEST_F(SoundEngineTest, UnloadDetachesAndFreesTheSlot) {
    ASSERT_TRUE(engine->loadBuffer(0, longWav));
    const unsigned int id = engine->playSound(0, 0, 1, 0, 1, true);
    ASSERT_TRUE(playing(id));
    EXPECT_TRUE(engine->unloadBuffer(0));
    EXPECT_FALSE(playing(id));
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDPlayRefused);
    EXPECT_FALSE(engine->unloadBuffer(64));
    // Loading into a loaded slot replaces it.
    ASSERT_TRUE(engine->loadBuffer(1, longWav));
    ASSERT_TRUE(engine->loadBuffer(1, AudioTest::writeWav(dir.path() / "short.wav", 22050, 100).string()));
    EXPECT_EQ(engine->bufferSizeInBytes(1), 200);
}

TEST_F(SoundEngineTest, PauseResumeAndStopBySource) {
    ASSERT_TRUE(engine->loadBuffer(0, longWav));
    const unsigned int id = engine->playSound(0, 0, 1.5f, -0.5f, 0.25f, true);
    ALfloat pitch = 0, gain = 0, x = 0, y = 0, z = 0;
    ALint looping = 0;
    alGetSourcef(id, AL_PITCH, &pitch);
    alGetSourcef(id, AL_GAIN, &gain);
    alGetSource3f(id, AL_POSITION, &x, &y, &z);
    alGetSourcei(id, AL_LOOPING, &looping);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    EXPECT_FLOAT_EQ(x, -0.5f);
    EXPECT_EQ(looping, AL_TRUE);

    engine->pauseSound(id);
    EXPECT_FALSE(playing(id));
    engine->resumeSound(id);
    EXPECT_TRUE(playing(id));
    engine->stopSound(id);
    engine->resumeSound(id);  // stopped, not paused: stays stopped
    EXPECT_FALSE(playing(id));

    const unsigned int a = engine->playSound(0, 0, 1, 0, 1, true);
    const unsigned int b = engine->playSound(0, 0, 1, 0, 1, true);
    engine->pauseAllSounds();
    EXPECT_FALSE(playing(a) || playing(b));
    engine->resumeAllSounds();
    EXPECT_TRUE(playing(a) && playing(b));
    engine->stopAllSounds();
    EXPECT_FALSE(playing(a) || playing(b));
    // An id that is no source is harmless.
    engine->stopSound(sg::kCDPlayRefused);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundEngineTest, MasterGainSurvivesMute) {
    engine->setMute(true);
    engine->setMasterGain(0.3f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.3f);
    ALfloat listener = 1.0f;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 0.0f);
    engine->setMute(false);
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 0.3f);

    engine->setMasterGain(0.5f);
    engine->setMute(true);
    engine->setMute(true);  // unchanged: nothing
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
}

TEST_F(SoundEngineTest, DirectSourceLocksItsSlotUntilReleased) {
    ASSERT_TRUE(engine->loadBuffer(0, longWav));
    engine->defineSourceGroups(std::vector<int>{2});
    sg::SASoundSource* source = engine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    source->retain();
    EXPECT_EQ(source->soundId(), 0);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 5.0f);
    EXPECT_FLOAT_EQ(source->gain(), 1.0f);
    // Plays never take the locked source.
    for (int i = 0; i < 4; ++i) EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), source->sourceId());

    source->setGain(0.4f);
    source->setMute(true);
    EXPECT_FLOAT_EQ(source->gain(), 0.4f);
    source->setGain(0.6f);
    source->setMute(false);
    EXPECT_FLOAT_EQ(source->gain(), 0.6f);
    source->setPan(0.25f);
    EXPECT_FLOAT_EQ(source->pan(), 0.25f);
    source->setLooping(true);
    EXPECT_TRUE(source->looping());
    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());

    const uint32_t locked = source->sourceId();
    source->release();
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    bool taken = false;
    for (int i = 0; i < 2; ++i) taken |= engine->playSound(0, 0, 1, 0, 1, false) == locked;
    EXPECT_TRUE(taken);
    EXPECT_EQ(engine->soundSourceForSound(42, 0), nullptr);  // not loaded
}

TEST_F(SoundEngineTest, SourceHeldPastItsEngineLetsGoWithoutReachingIt) {
    ASSERT_TRUE(engine->loadBuffer(0, longWav));
    sg::SASoundSource* source = engine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    source->retain();
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    engine->release();
    engine = new sg::SASoundEngine();  // for TearDown
    source->release();  // the old engine is gone: nothing of it is touched
}

TEST_F(SoundEngineTest, LoadsAsynchronouslyAndReportsCompletion) {
    int completions = 0;
    sg::AudioNotificationCenter::defaultCenter().addObserver(this, sg::kCDN_AsynchLoadComplete,
                                                             [&](const sg::AudioNotification&) { ++completions; });
    auto* first = new sg::SABufferLoadRequest(longWav, 3);
    auto* second = new sg::SABufferLoadRequest((dir.path() / "missing.wav").string(), 4);
    engine->loadBuffersAsynchronously({first, second});
    first->release();
    second->release();
    sg::AudioOperationQueue::waitUntilAllOperationsAreFinished();
    sg::AudioNotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
    EXPECT_TRUE(engine->validateBufferId(3));
    EXPECT_FALSE(engine->validateBufferId(4));
}

TEST(SoundEngineNoDevice, SoundIsOffNotAnError) {
    sg::setOpenALDeviceName("no such device");
    auto* engine = new sg::SASoundEngine();
    sg::setOpenALDeviceName("");
    EXPECT_FALSE(engine->functioning());
    EXPECT_EQ(engine->openALContext(), nullptr);
    std::vector<short> data(100, 0);
    EXPECT_FALSE(engine->loadBufferFromData(0, data.data(), AL_FORMAT_MONO16, 200, 22050));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), sg::kCDPlayRefused);
    EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
    engine->setMasterGain(0.4f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.4f);
    engine->stopAllSounds();
    engine->release();
}

TEST(InterruptTargetGroup, PassesChangesOnToEveryTarget) {
    struct Target : sg::SAAudioInterruptProtocol {
        bool m = false, e = true;
        int calls = 0;
        bool mute() const override { return m; }
        void setMute(bool v) override { m = v; ++calls; }
        bool enabled() const override { return e; }
        void setEnabled(bool v) override { e = v; ++calls; }
    } a, b;
    sg::SAAudioInterruptTargetGroup group;
    group.setMute(true);
    group.addAudioInterruptTarget(&a);
    EXPECT_TRUE(a.m);
    group.addAudioInterruptTarget(&b);
    group.setEnabled(false);
    EXPECT_FALSE(a.e);
    EXPECT_FALSE(b.e);
    const int before = a.calls;
    group.setEnabled(false);
    EXPECT_EQ(a.calls, before);
    group.removeAudioInterruptTarget(&a);
    group.setMute(false);
    EXPECT_TRUE(a.m);
    EXPECT_FALSE(b.m);
}

TEST(SoundUtilities, ResolvesBundleRelativePaths) {
    const std::filesystem::path bundle = AudioTest::bundleDir();
    std::filesystem::create_directories(bundle / "sfx");
    AudioTest::writeWav(bundle / "sfx/click.wav", 22050, 100);
    EXPECT_EQ(sg::SAUtilities::fullPathFromRelativePath("sfx/click.wav"), (bundle / "sfx/click.wav").string());
    EXPECT_EQ(sg::SAUtilities::fullPathFromRelativePath("/abs/x.wav"), "/abs/x.wav");
    EXPECT_EQ(sg::SAUtilities::fullPathFromRelativePath("sfx/none.wav"), "sfx/none.wav");
    EXPECT_EQ(sg::resolveAudioPath("sfx/click.wav"), (bundle / "sfx/click.wav").string());
    EXPECT_EQ(sg::resolveAudioPath("sfx/none.wav"), "");
    EXPECT_EQ(sg::resolveAudioPath(""), "");
    EXPECT_EQ(sg::resolveAudioPath("/abs/x.wav"), "/abs/x.wav");
}

}  // namespace
