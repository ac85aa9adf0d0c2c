#include <gtest/gtest.h>
#include <AL/al.h>

#include <cmath>
#include <limits>
#include <string>

#include "AudioTestFiles.h"
#include "audio/SAAudioManager.h"
#include "audio/SAPropertyModifier.h"
#include "audio/SASoundEngine.h"
#include "support/TempDir.h"

namespace {

using sg::SAFloatInterpolator;

TEST(FloatInterpolator, Curves) {
    const struct {
        int type;
        float start, end, t, expected;
    } cases[] = {
        {sg::kCDInterpolationLinear, 0, 1, 0.25f, 0.25f},
        {sg::kCDInterpolationLinear, 2, -2, 0.5f, 0.0f},
        {sg::kCDInterpolationLinear, 0, 1, -0.5f, -0.5f},  // not clamped
        {sg::kCDInterpolationSmooth, 0, 1, 0.25f, 0.15625f},
        {sg::kCDInterpolationSmooth, 1, 0, 0.5f, 0.5f},
        {sg::kCDInterpolationExponential, 0, 1, 0.0f, 0.0f},
        {sg::kCDInterpolationExponential, 0, 1, 0.5f, 0.030250f},
        {sg::kCDInterpolationExponential, 1, 0, 0.5f, 0.03125f},
        {sg::kCDInterpolationExponential, 1, 0, 0.0f, 1.0f},
        {sg::kCDInterpolationLinear, 0, 1, 1.0f, 1.0f},
        {sg::kCDInterpolationExponential, 0, 1, 3.0f, 1.0f},
        {7, 0, 1, 0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        SAFloatInterpolator curve(c.type, c.start, c.end);
        EXPECT_FLOAT_EQ(curve.interpolate(c.t), c.expected) << c.type << " " << c.start << " " << c.t;
    }
    SAFloatInterpolator curve(sg::kCDInterpolationLinear, 0, 4);
    EXPECT_FLOAT_EQ(curve.interpolate(std::numeric_limits<float>::quiet_NaN()), 4.0f);
}

class PropertyModifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = new sg::SASoundEngine();
        ASSERT_TRUE(engine->loadBuffer(0, AudioTest::writeWav(dir.path() / "a.wav", 22050, 22050 * 5).string()));
    }
    void TearDown() override { engine->release(); }

    Vrn::TestSupport::TempDir dir;
    sg::SASoundEngine* engine = nullptr;
};

TEST_F(PropertyModifierTest, FaderSetsEndGainThenStopsItsSource) {
    sg::SASoundSource* source = engine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->play());
    auto* fader = new sg::SASoundSourceFader();
    ASSERT_TRUE(fader->init(source, sg::kCDInterpolationLinear, 1.0f, 0.2f));
    EXPECT_EQ(source->getRetainCount(), 2u);
    EXPECT_FALSE(fader->stopTargetWhenComplete());
    fader->setStopTargetWhenComplete(true);
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(source->gain(), 0.6f);
    EXPECT_TRUE(source->isPlaying());
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(source->gain(), 0.2f);
    EXPECT_FALSE(source->isPlaying());
    fader->release();
    EXPECT_EQ(source->getRetainCount(), 1u);
}

TEST_F(PropertyModifierTest, PannerPitchBenderAndEngineFader) {
    sg::SASoundSource* source = engine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    auto* panner = new sg::SASoundSourcePanner();
    ASSERT_TRUE(panner->init(source, sg::kCDInterpolationSmooth, -1.0f, 1.0f));
    panner->modify(0.5f);
    EXPECT_FLOAT_EQ(source->pan(), 0.0f);
    panner->release();

    auto* bender = new sg::SASoundSourcePitchBender();
    ASSERT_TRUE(bender->init(source, sg::kCDInterpolationLinear, 1.0f, 2.0f));
    bender->modify(0.25f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
    bender->release();

    const unsigned int playing = engine->playSound(0, 0, 1, 0, 1, true);
    auto* fader = new sg::SASoundEngineFader();
    ASSERT_TRUE(fader->init(engine, sg::kCDInterpolationExponential, 1.0f, 0.0f));
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.03125f);
    fader->setStopTargetWhenComplete(true);
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.0f);
    ALint state = 0;
    alGetSourcei(playing, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
    fader->release();

    // A modifier refuses a target of another kind.
    auto* wrong = new sg::SASoundSourceFader();
    EXPECT_FALSE(wrong->init(engine, sg::kCDInterpolationLinear, 0, 1));
    wrong->release();
}

TEST_F(PropertyModifierTest, ValuesAndCurveCanChange) {
    auto* modifier = new sg::SASoundEngineFader();
    ASSERT_TRUE(modifier->init(engine, sg::kCDInterpolationLinear, 0.0f, 1.0f));
    modifier->setEndValue(0.5f);
    modifier->setStartValue(0.3f);
    EXPECT_FLOAT_EQ(modifier->endValue(), 0.5f);
    EXPECT_FLOAT_EQ(modifier->startValue(), 0.3f);
    modifier->modify(0.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.4f);
    modifier->setInterpolationType(sg::kCDInterpolationSmooth);
    EXPECT_EQ(modifier->interpolationType(), sg::kCDInterpolationSmooth);
    modifier->modify(0.25f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.3f + 0.15625f * 0.2f);
    modifier->release();
}

TEST(LongAudioFader, FadesVolumeAndPausesAtTheEnd) {
    Vrn::TestSupport::TempDir dir;
    sg::SAAudioManager::configure(sg::kCDModeEffectsAndMusic);
    sg::SAAudioManager* manager = sg::SAAudioManager::sharedManager();
    manager->playBackgroundMusic(AudioTest::writeWav(dir.path() / "m.wav", 22050, 22050 * 5).string(), true);
    sg::SALongAudioSource* music = manager->backgroundMusic();
    auto* fader = new sg::SALongAudioSourceFader();
    ASSERT_TRUE(fader->init(music, sg::kCDInterpolationLinear, 1.0f, 0.0f));
    fader->setStopTargetWhenComplete(true);
    fader->modify(0.75f);
    EXPECT_FLOAT_EQ(music->volume(), 0.25f);
    EXPECT_TRUE(music->isPlaying());
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_TRUE(music->paused());
    EXPECT_FALSE(music->isPlaying());
    fader->release();
    sg::SAAudioManager::end();
}

}  // namespace
