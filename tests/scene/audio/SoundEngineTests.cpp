#include <gtest/gtest.h>
#include <AL/al.h>
#include <sndfile.h>

#include "AudioTestFiles.h"
#include "support/TempDir.h"
#include "audio/SASoundEngine.h"

TEST(SoundEngineSmoke, Builds) {
    sg::SASoundEngine* engine = new sg::SASoundEngine();
    EXPECT_TRUE(engine->functioning());
    EXPECT_EQ(engine->sourceTotal(), 32);
    engine->release();
}
