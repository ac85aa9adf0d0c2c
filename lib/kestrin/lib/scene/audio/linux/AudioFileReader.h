#pragma once
// Reads a sound file into 8- or 16-bit PCM for an OpenAL buffer.

#include <cstdint>
#include <string>
#include <vector>

namespace sg {

struct AudioFileData {
    std::vector<uint8_t> bytes;
    int format = 0;      // an AL_FORMAT_* value
    int sampleRate = 0;  // Hz
};

// A ".wav" path (any case) is read as it stands: linear PCM, at most 2 channels, 8 or 16 bits,
// little-endian. Any other file is decoded to 16-bit PCM, at most 2 channels. False when the file
// cannot be read or is not supported (out is then empty).
bool readAudioFile(const std::string& path, AudioFileData& out);

}  // namespace sg
