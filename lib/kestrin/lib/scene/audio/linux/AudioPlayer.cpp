#include "audio/linux/AudioPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/linux/AudioFileReader.h"
#include "base/Director.h"
#include "base/Scheduler.h"

namespace sg {

namespace {

std::vector<AudioPlayer*>& livePlayers() {
    static std::vector<AudioPlayer*> players;
    return players;
}

}  // namespace

AudioPlayer::AudioPlayer(const std::string& path, bool& ok) : path_(path) {
    AudioFileData file;
    ok = readAudioFile(path, file);
    if (ok) {
        size_ = static_cast<int>(file.bytes.size());
        data_ = static_cast<uint8_t*>(std::malloc(file.bytes.size()));
        ok = data_ != nullptr;
        if (ok) std::memcpy(data_, file.bytes.data(), file.bytes.size());
        format_ = file.format;
        sampleRate_ = file.sampleRate;
    }
    livePlayers().push_back(this);
}

AudioPlayer::~AudioPlayer() {
    stopWatching();
    std::erase(livePlayers(), this);
    if (alcGetCurrentContext()) {
        if (source_) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
            alDeleteSources(1, &source_);
        }
        if (buffer_) alDeleteBuffers(1, &buffer_);
        alGetError();
    }
    std::free(data_);
}

bool AudioPlayer::prepareToPlay() {
    if (prepared_) return true;
    if (!data_ || !alcGetCurrentContext()) return false;
    alGetError();
    alGenBuffers(1, &buffer_);
    if (alGetError() != AL_NO_ERROR) {
        buffer_ = 0;
        return false;
    }
    alBufferData(buffer_, format_, data_, size_, sampleRate_);
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        if (source_) alDeleteSources(1, &source_);
        alDeleteBuffers(1, &buffer_);
        source_ = buffer_ = 0;
        alGetError();
        return false;
    }
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    alSourcef(source_, AL_GAIN, volume_);
    alSourcei(source_, AL_LOOPING, loops_ < 0 ? AL_TRUE : AL_FALSE);
    alGetError();
    prepared_ = true;
    return true;
}

int AudioPlayer::sourceState() const {
    if (!source_) return AL_STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

bool AudioPlayer::play() {
    if (!prepareToPlay()) return false;
    const int state = sourceState();
    if (state == AL_PLAYING) {
        playing_ = true;
        return true;
    }
    alGetError();
    const bool fromStart = state != AL_PAUSED;
    alSourcePlay(source_);
    if (fromStart) {
        loopsLeft_ = std::max(0L, loops_);
        if (position_ > 0.0) alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(position_));
    }
    if (alGetError() != AL_NO_ERROR) return false;
    playing_ = true;
    interrupted_ = false;
    startWatching();
    return true;
}

void AudioPlayer::pause() {
    playing_ = false;
    if (source_) alSourcePause(source_);
    stopWatching();
}

void AudioPlayer::stop() {
    position_ = currentTime();
    playing_ = false;
    if (source_) alSourceStop(source_);
    stopWatching();
}

double AudioPlayer::currentTime() const {
    const int state = sourceState();
    if (state == AL_PLAYING || state == AL_PAUSED) {
        ALfloat seconds = 0.0f;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return position_;
}

void AudioPlayer::setCurrentTime(double seconds) {
    position_ = std::clamp(seconds, 0.0, duration());
    const int state = sourceState();
    if (state == AL_PLAYING || state == AL_PAUSED)
        alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(position_));
}

double AudioPlayer::duration() const {
    if (sampleRate_ <= 0) return 0.0;
    const int frameBytes = (format_ == AL_FORMAT_STEREO16) ? 4 : (format_ == AL_FORMAT_MONO16 ? 2 : 1);
    return static_cast<double>(size_) / frameBytes / sampleRate_;
}

void AudioPlayer::setVolume(float volume) {
    volume_ = volume;
    if (source_) alSourcef(source_, AL_GAIN, volume);
}

void AudioPlayer::setNumberOfLoops(long loops) {
    loops_ = loops;
    if (source_) alSourcei(source_, AL_LOOPING, loops < 0 ? AL_TRUE : AL_FALSE);
}

void AudioPlayer::update() {
    if (!playing_ || sourceState() == AL_PLAYING || sourceState() == AL_PAUSED) return;
    if (!alcGetCurrentContext()) return;  // interrupted: the context comes back later
    if (loopsLeft_ > 0) {
        --loopsLeft_;
        alSourcePlay(source_);
        return;
    }
    playing_ = false;
    position_ = 0.0;
    stopWatching();
    if (delegate_) delegate_->audioPlayerDidFinishPlaying(this, true);
}

void AudioPlayer::startWatching() {
    if (watching_) return;
    watching_ = true;
    Director::getInstance()->getScheduler()->addPerFrameEntry([this](float) { update(); }, this, 0, false);
}

void AudioPlayer::stopWatching() {
    if (!watching_) return;
    watching_ = false;
    if (Director* director = Director::getInstance()) director->getScheduler()->stopUpdate(this);
}

void AudioPlayer::deliverInterruption(bool began) {
    const std::vector<AudioPlayer*> players = livePlayers();
    for (AudioPlayer* player : players) {
        if (began) {
            if (!player->playing_) continue;
            player->pause();
            player->interrupted_ = true;
            if (player->delegate_) player->delegate_->audioPlayerBeginInterruption(player);
        } else if (player->interrupted_) {
            player->interrupted_ = false;
            if (player->delegate_) player->delegate_->audioPlayerEndInterruption(player);
        }
    }
}

}  // namespace sg
