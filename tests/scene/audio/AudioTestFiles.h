#pragma once
// Sound files written for the tests with libsndfile.

#include <filesystem>
#include <string>

namespace AudioTest {

// Writes a file of silence-free test tone; format is a libsndfile SF_FORMAT_* combination.
std::filesystem::path writeSound(const std::filesystem::path& path, int format, int channels, int sampleRate,
                                 int frames);
// A 16-bit mono WAV.
std::filesystem::path writeWav(const std::filesystem::path& path, int sampleRate, int frames);

// The stand-in application bundle of this test run (set up before the first test).
const std::filesystem::path& bundleDir();

}  // namespace AudioTest
