#include "AudioTestFiles.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "support/TempDir.h"

namespace AudioTest {

std::filesystem::path writeSound(const std::filesystem::path& path, int format, int channels, int sampleRate,
                                 int frames) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    std::vector<short> samples(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(8000.0 * std::sin(static_cast<double>(i) * 0.05));
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return path;
}

std::filesystem::path writeWav(const std::filesystem::path& path, int sampleRate, int frames) {
    return writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, sampleRate, frames);
}

namespace {

// The bundle is found once per process, so it is pointed at a fresh folder before any test.
class BundleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dir = std::make_unique<Vrn::TestSupport::TempDir>();
        setenv("KESTRIN_BUNDLE_DIR", dir->path().c_str(), 1);
    }
    std::unique_ptr<Vrn::TestSupport::TempDir> dir;
};

BundleEnvironment* const g_bundle =
    static_cast<BundleEnvironment*>(::testing::AddGlobalTestEnvironment(new BundleEnvironment));

}  // namespace

const std::filesystem::path& bundleDir() { return g_bundle->dir->path(); }

}  // namespace AudioTest
