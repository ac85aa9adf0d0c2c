#include "audio/linux/AudioFileReader.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace sg {

namespace {

class SoundFile {
public:
    explicit SoundFile(const std::string& path) { handle_ = sf_open(path.c_str(), SFM_READ, &info_); }
    ~SoundFile() {
        if (handle_) sf_close(handle_);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    SNDFILE* handle() const { return handle_; }
    const SF_INFO& info() const { return info_; }

private:
    SF_INFO info_{};
    SNDFILE* handle_ = nullptr;
};

bool hasWavExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav";
}

// The PCM bytes as stored: 8-bit unsigned or 16-bit little-endian samples.
bool readPlainPcm(const SoundFile& file, AudioFileData& out) {
    const SF_INFO& info = file.info();
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    const int endian = info.format & SF_FORMAT_ENDMASK;
    if (info.channels < 1 || info.channels > 2 || info.frames <= 0) return false;
    if (endian == SF_ENDIAN_BIG) return false;
    int bytesPerSample = 0;
    if (subtype == SF_FORMAT_PCM_U8)
        bytesPerSample = 1;
    else if (subtype == SF_FORMAT_PCM_16)
        bytesPerSample = 2;
    else
        return false;
    const sf_count_t byteCount = info.frames * info.channels * bytesPerSample;
    out.bytes.assign(static_cast<std::size_t>(byteCount), 0);
    if (bytesPerSample == 1) {
        if (sf_read_raw(file.handle(), out.bytes.data(), byteCount) != byteCount) return false;
    } else {
        // Native 16-bit samples: the little-endian bytes OpenAL takes on this machine.
        auto* samples = reinterpret_cast<short*>(out.bytes.data());
        if (sf_read_short(file.handle(), samples, info.frames * info.channels) != info.frames * info.channels)
            return false;
    }
    const bool stereo = info.channels == 2;
    out.format = AL_FORMAT_MONO8 + (stereo ? 2 : 0) + (bytesPerSample == 2 ? 1 : 0);
    out.sampleRate = info.samplerate;
    return true;
}

// Any readable format, decoded to 16-bit samples.
bool readDecoded(const SoundFile& file, AudioFileData& out) {
    const SF_INFO& info = file.info();
    if (info.channels < 1 || info.channels > 2 || info.frames <= 0) return false;
    const sf_count_t bytesPerFrame = 2 * info.channels;
    out.bytes.assign(static_cast<std::size_t>(info.frames * bytesPerFrame), 0);
    auto* samples = reinterpret_cast<short*>(out.bytes.data());
    const sf_count_t read = sf_readf_short(file.handle(), samples, info.frames);
    if (read <= 0) return false;
    out.bytes.resize(static_cast<std::size_t>(read * bytesPerFrame));
    out.format = info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    out.sampleRate = info.samplerate;
    return true;
}

}  // namespace

bool readAudioFile(const std::string& path, AudioFileData& out) {
    out = AudioFileData{};
    SoundFile file(path);
    bool ok = false;
    if (file.handle()) ok = hasWavExtension(path) ? readPlainPcm(file, out) : readDecoded(file, out);
    if (!ok) out = AudioFileData{};
    return ok;
}

}  // namespace sg
