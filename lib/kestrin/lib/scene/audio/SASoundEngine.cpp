#include "audio/SASoundEngine.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "audio/linux/AudioFileReader.h"
#include "audio/linux/AudioPlatform.h"

namespace sg {

namespace {

float g_mixerSampleRate = 0.0f;
bool g_mixerRateSet = false;

using MixerOutputRateProc = ALvoid (*)(const ALdouble value);
MixerOutputRateProc g_mixerOutputRate = nullptr;

void applyMixerRate(double rate) {
    if (!g_mixerOutputRate)
        g_mixerOutputRate = reinterpret_cast<MixerOutputRateProc>(alcGetProcAddress(nullptr, "alcMacOSXMixerOutputRate"));
    if (g_mixerOutputRate) g_mixerOutputRate(rate);
}

ALCcontext* alContext(void* context) { return static_cast<ALCcontext*>(context); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void SASoundEngine::setMixerSampleRate(float rate) {
    g_mixerSampleRate = rate;
    g_mixerRateSet = true;
}

SASoundEngine::SASoundEngine() {
    asynchLoadProgress_ = 0.0f;
    bufferTotal = kCDBufferStartCount;
    _buffers.assign(static_cast<std::size_t>(bufferTotal), _bufferInfo{});
    if (!_initOpenAL()) return;

    // Without a single source there is nothing to play on: sound stays off.
    if (sourceTotal_ == 0) return;
    const int all = sourceTotal_;
    _setUpSourceGroups(&all, 1);
    functioning_ = true;
    _preMuteGain = masterGain();
    mute_ = false;
    enabled_ = true;

    const ALuint first = _sources[0].sourceId;
    alSourcef(first, AL_GAIN, 0.0f);
    alSourcef(first, AL_GAIN, 0.7f);
    ALfloat readBack = 0.0f;
    alGetSourcef(first, AL_GAIN, &readBack);
    getGainWorks_ = readBack == 0.7f;
    alGetError();
}

bool SASoundEngine::_initOpenAL() {
    const double rate = g_mixerRateSet ? g_mixerSampleRate : 44100.0;
    applyMixerRate(rate);

    const std::string& name = openALDeviceName();
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) return false;
    device_ = device;

    const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(rate), 0};
    ALCcontext* created = alcCreateContext(device, attributes);
    if (!created) {
        // No context: no sound at all, reported as such.
        alcCloseDevice(device);
        device_ = nullptr;
        return false;
    }
    context = created;
    alcMakeContextCurrent(created);
    _generateBuffers(0, bufferTotal - 1);
    _generateSources();
    alGetError();
    return true;
}

SASoundEngine::~SASoundEngine() {
    // Sources still held (an autorelease pool drains later) no longer reach this engine.
    for (SASoundSource* source : _handedOutSources) source->_engine = nullptr;
    if (functioning_) stopAllSounds();
    _freeSourceGroups();
    if (context) {
        alcMakeContextCurrent(alContext(context));
        for (int i = 0; i < sourceTotal_; ++i) {
            alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
            alDeleteSources(1, &_sources[i].sourceId);
            lastErrorCode_ = alGetError();
        }
        for (_bufferInfo& info : _buffers) alDeleteBuffers(1, &info.bufferId);
        alGetError();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(alContext(context));
        context = nullptr;
    }
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
    _buffers.clear();
    _sources.clear();
}

void SASoundEngine::_generateBuffers(int startIndex, int endIndex) {
    if (endIndex < startIndex || _buffers.empty()) return;
    alGetError();
    for (int i = startIndex; i <= endIndex; ++i) {
        _bufferInfo& info = _buffers[static_cast<std::size_t>(i)];
        alGenBuffers(1, &info.bufferId);
        info.bufferData = nullptr;
        info.bufferState = alGetError() != AL_NO_ERROR ? kCDBufferFailed : kCDBufferEmpty;
    }
}

void SASoundEngine::_generateSources() {
    _sources.assign(kCDSourceLimit, _sourceInfo{});
    sourceTotal_ = 0;
    alGetError();
    while (sourceTotal_ < kCDSourceLimit) {
        _sourceInfo& slot = _sources[static_cast<std::size_t>(sourceTotal_)];
        alGenSources(1, &slot.sourceId);
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(slot.sourceId, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR) break;
        slot.usable = true;
        ++sourceTotal_;
    }
    for (int i = sourceTotal_; i < kCDSourceLimit; ++i) _sources[static_cast<std::size_t>(i)].usable = false;
}

bool SASoundEngine::_resizeBuffers(int increment) {
    std::lock_guard lock(_mutexBufferLoad);
    try {
        _buffers.resize(static_cast<std::size_t>(bufferTotal + increment));
    } catch (const std::exception&) {
        return false;
    }
    const int oldTotal = bufferTotal;
    bufferTotal += increment;
    _generateBuffers(oldTotal, bufferTotal - 1);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Buffers

bool SASoundEngine::loadBufferFromData(int soundId, const void* soundData, int format, int size, int freq) {
    std::lock_guard lock(_mutexBufferLoad);
    if (soundId < 0 || !functioning_) return false;
    if (soundId >= bufferTotal) {
        const int needed = soundId + 1 - bufferTotal;
        const int increment = ((needed + kCDBufferGrowStep - 1) / kCDBufferGrowStep) * kCDBufferGrowStep;
        if (!_resizeBuffers(increment)) return false;
    }
    _bufferInfo* info = &_buffers[static_cast<std::size_t>(soundId)];
    if (!soundData) {
        info->bufferState = kCDBufferFailed;
        return false;
    }
    if (info->bufferState != kCDBufferEmpty && !unloadBuffer(soundId)) return false;
    info = &_buffers[static_cast<std::size_t>(soundId)];
    alBufferData(info->bufferId, format, soundData, size, freq);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        info->bufferState = kCDBufferFailed;
        return false;
    }
    info->format = format;
    info->sizeInBytes = size;
    info->frequencyInHertz = freq;
    info->bufferState = kCDBufferLoaded;
    return true;
}

bool SASoundEngine::loadBuffer(int soundId, const std::string& filePath) {
    const std::string path = SAUtilities::fullPathFromRelativePath(filePath);
    if (path.empty()) return false;
    AudioFileData data;
    if (!readAudioFile(path, data)) return false;
    return loadBufferFromData(soundId, data.bytes.data(), data.format, static_cast<int>(data.bytes.size()),
                              data.sampleRate);
}

bool SASoundEngine::unloadBuffer(int soundId) {
    std::lock_guard lock(_mutexBufferLoad);
    if (soundId < 0 || soundId >= bufferTotal) return false;
    _bufferInfo& info = _buffers[static_cast<std::size_t>(soundId)];
    for (int i = 0; i < sourceTotal_; ++i) {
        _sourceInfo& source = _sources[static_cast<std::size_t>(i)];
        if (source.attachedBufferId != info.bufferId) continue;
        alSourceStop(source.sourceId);
        lastErrorCode_ = alGetError();
        alSourcei(source.sourceId, AL_BUFFER, 0);
        lastErrorCode_ = alGetError();
        if (lastErrorCode_ == AL_NO_ERROR) source.attachedBufferId = 0;
    }
    alDeleteBuffers(1, &info.bufferId);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        info.bufferState = kCDBufferFailed;
        return false;
    }
    alGenBuffers(1, &info.bufferId);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        info.bufferState = kCDBufferFailed;
        return false;
    }
    info.bufferState = kCDBufferEmpty;
    return true;
}

void SASoundEngine::loadBuffersAsynchronously(const std::vector<SABufferLoadRequest*>& loadRequests) {
    std::lock_guard lock(engineLock_);
    asynchLoadProgress_ = 0.0f;
    auto* loader = new SAAsynchBufferLoader(loadRequests, this);
    AudioOperationQueue::addOperation([loader] {
        loader->main();
        loader->release();
    });
}

bool SASoundEngine::validateBufferId(int soundId) {
    std::lock_guard lock(_mutexBufferLoad);
    return soundId >= 0 && soundId < bufferTotal &&
           _buffers[static_cast<std::size_t>(soundId)].bufferState == kCDBufferLoaded;
}

float SASoundEngine::bufferDurationInSeconds(int soundId) {
    std::lock_guard lock(_mutexBufferLoad);
    if (!validateBufferId(soundId)) return -1.0f;
    const _bufferInfo& info = _buffers[static_cast<std::size_t>(soundId)];
    float factor = 0.0f;
    switch (info.format) {
    case AL_FORMAT_MONO8: factor = 1.0f; break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8: factor = 0.5f; break;
    case AL_FORMAT_STEREO16: factor = 0.25f; break;
    default: break;
    }
    if (info.frequencyInHertz <= 0) return 0.0f;
    return static_cast<float>(info.sizeInBytes) / static_cast<float>(info.frequencyInHertz) * factor;
}

int SASoundEngine::bufferSizeInBytes(int soundId) {
    std::lock_guard lock(_mutexBufferLoad);
    return validateBufferId(soundId) ? _buffers[static_cast<std::size_t>(soundId)].sizeInBytes : -1;
}

int SASoundEngine::bufferFrequencyInHertz(int soundId) {
    std::lock_guard lock(_mutexBufferLoad);
    return validateBufferId(soundId) ? _buffers[static_cast<std::size_t>(soundId)].frequencyInHertz : -1;
}

// ---------------------------------------------------------------------------------------------
// Groups

void SASoundEngine::_setUpSourceGroups(const int* definitions, std::size_t total) {
    _sourceGroups.assign(total, _sourceGroup{});
    _sourceGroupTotal = total;
    int used = 0;
    for (std::size_t g = 0; g < total; ++g) {
        // A group takes only sources that exist.
        const int wanted = std::max(0, definitions[g]);
        const int count = std::min(wanted, sourceTotal_ - used);
        _sourceGroup& group = _sourceGroups[g];
        group.totalSources = count;
        for (int i = 0; i < count; ++i) group.sourceStatuses.push_back((used + i) * 2);
        used += count;
    }
}

void SASoundEngine::_freeSourceGroups() {
    _sourceGroups.clear();
    _sourceGroupTotal = 0;
}

void SASoundEngine::defineSourceGroups(const std::vector<int>& definitions) {
    defineSourceGroups(definitions.data(), definitions.size());
}

void SASoundEngine::defineSourceGroups(const int* definitions, std::size_t total) {
    if (!definitions && total > 0) return;
    if (_sourceGroupTotal > 0) {
        stopAllSounds();
        _freeSourceGroups();
    }
    _setUpSourceGroups(definitions, total);
}

void SASoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible) {
    if (sourceGroupId < 0 || static_cast<std::size_t>(sourceGroupId) >= _sourceGroupTotal) return;
    _sourceGroups[static_cast<std::size_t>(sourceGroupId)].nonInterruptible = isNonInterruptible;
}

void SASoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled) {
    if (sourceGroupId < 0 || static_cast<std::size_t>(sourceGroupId) >= _sourceGroupTotal) return;
    _sourceGroups[static_cast<std::size_t>(sourceGroupId)].enabledFlag = enabled;
    if (enabled) stopSourceGroup(sourceGroupId);
}

bool SASoundEngine::sourceGroupEnabled(int sourceGroupId) const {
    if (sourceGroupId < 0 || static_cast<std::size_t>(sourceGroupId) >= _sourceGroupTotal) return false;
    return _sourceGroups[static_cast<std::size_t>(sourceGroupId)].enabledFlag;
}

bool SASoundEngine::sourceIsPlaying(uint32_t sourceId) const {
    ALint state = AL_STOPPED;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

int SASoundEngine::_getSourceIndexForSourceGroup(int sourceGroupId) {
    if (sourceGroupId < 0 || static_cast<std::size_t>(sourceGroupId) >= _sourceGroupTotal)
        return static_cast<int>(kCDNoSource);
    _sourceGroup& group = _sourceGroups[static_cast<std::size_t>(sourceGroupId)];
    if (group.totalSources <= 0) return static_cast<int>(kCDNoSource);
    if (group.nextIndex >= group.totalSources) group.nextIndex = 0;
    int taken = -1;
    group.scanIndex = group.nextIndex;
    do {
        const int entry = group.sourceStatuses[static_cast<std::size_t>(group.scanIndex)];
        if ((entry & 1) == 0) {
            const int sourceIndex = entry >> 1;
            if (!group.nonInterruptible || !sourceIsPlaying(_sources[static_cast<std::size_t>(sourceIndex)].sourceId)) {
                taken = sourceIndex;
                group.nextIndex = group.scanIndex + 1;
                break;
            }
        }
        if (++group.scanIndex >= group.totalSources) group.scanIndex = 0;
    } while (group.scanIndex != group.nextIndex);
    if (group.nextIndex >= group.totalSources) group.nextIndex = 0;
    return taken < 0 ? static_cast<int>(kCDNoSource) : taken;
}

void SASoundEngine::_lockSource(int sourceIndex, bool lock) {
    for (_sourceGroup& group : _sourceGroups) {
        for (int& entry : group.sourceStatuses) {
            if ((entry >> 1) != sourceIndex) continue;
            entry = lock ? (entry | 1) : (entry & ~1);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Playing

unsigned int SASoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop) {
    if (!enabled_ || !functioning_) return kCDPlayRefused;
    std::lock_guard lock(_mutexBufferLoad);
    if (soundId < 0 || soundId >= bufferTotal) return kCDPlayRefused;
    const _bufferInfo& buffer = _buffers[static_cast<std::size_t>(soundId)];
    if (buffer.bufferState != kCDBufferLoaded) return kCDPlayRefused;
    if (sourceGroupId < 0 || static_cast<std::size_t>(sourceGroupId) >= _sourceGroupTotal) return kCDNoSource;
    if (_sourceGroups[static_cast<std::size_t>(sourceGroupId)].enabledFlag) return kCDPlayRefused;

    const int sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == static_cast<int>(kCDNoSource)) return kCDNoSource;
    _sourceInfo& slot = _sources[static_cast<std::size_t>(sourceIndex)];
    const ALuint source = slot.sourceId;

    alGetError();
    if (sourceIsPlaying(source)) alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer.bufferId));
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
    alGetError();

    alSourcePlay(source);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ == AL_NO_ERROR) {
        slot.attachedBufferId = buffer.bufferId;
        return source;
    }
    if (!alcGetCurrentContext()) AudioNotificationCenter::defaultCenter().post(kCDN_BadAlContext);
    return kCDNoSource;
}

void SASoundEngine::stopSound(unsigned int sourceId) {
    if (!functioning_) return;
    alSourceStop(sourceId);
    alGetError();
}

void SASoundEngine::pauseSound(unsigned int sourceId) {
    if (!functioning_) return;
    alSourcePause(sourceId);
    alGetError();
}

void SASoundEngine::resumeSound(unsigned int sourceId) {
    if (!functioning_) return;
    ALint state = AL_STOPPED;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(sourceId);
    alGetError();
}

void SASoundEngine::stopSourceGroup(int sourceGroupId) {
    if (!functioning_ || sourceGroupId < 0 || static_cast<std::size_t>(sourceGroupId) >= _sourceGroupTotal) return;
    for (int entry : _sourceGroups[static_cast<std::size_t>(sourceGroupId)].sourceStatuses)
        alSourceStop(_sources[static_cast<std::size_t>(entry >> 1)].sourceId);
    alGetError();
}

void SASoundEngine::stopAllSounds() {
    if (!functioning_) return;
    for (int i = 0; i < sourceTotal_; ++i) alSourceStop(_sources[static_cast<std::size_t>(i)].sourceId);
    alGetError();
}

void SASoundEngine::pauseAllSounds() {
    if (!functioning_) return;
    for (int i = 0; i < sourceTotal_; ++i) alSourcePause(_sources[static_cast<std::size_t>(i)].sourceId);
    alGetError();
}

void SASoundEngine::resumeAllSounds() {
    if (!functioning_) return;
    for (int i = 0; i < sourceTotal_; ++i) resumeSound(_sources[static_cast<std::size_t>(i)].sourceId);
}

// ---------------------------------------------------------------------------------------------
// Direct sources

SASoundSource* SASoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
    if (!functioning_) return nullptr;
    const int sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == static_cast<int>(kCDNoSource)) return nullptr;
    auto* source = new SASoundSource(_sources[static_cast<std::size_t>(sourceIndex)].sourceId, sourceIndex, this);
    _handedOutSources.push_back(source);
    _lockSource(sourceIndex, true);
    if (!_soundSourceAttachToBuffer(source, soundId)) {
        source->release();
        return nullptr;
    }
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    source->autorelease();
    return source;
}

bool SASoundEngine::_soundSourceAttachToBuffer(SASoundSource* soundSource, int soundId) {
    std::lock_guard lock(_mutexBufferLoad);
    if (!validateBufferId(soundId)) return false;
    const ALuint source = soundSource->sourceId();
    const uint32_t buffer = _buffers[static_cast<std::size_t>(soundId)].bufferId;
    alGetError();
    if (sourceIsPlaying(source)) alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) return false;
    _sources[soundSource->sourceIndex()].attachedBufferId = buffer;
    soundSource->setSoundId(soundId);
    return true;
}

void SASoundEngine::_soundSourcePreRelease(SASoundSource* soundSource) {
    std::erase(_handedOutSources, soundSource);
    _lockSource(static_cast<int>(soundSource->sourceIndex()), false);
}

// ---------------------------------------------------------------------------------------------
// Level and state

float SASoundEngine::masterGain() const {
    if (mute_ || !context) return _preMuteGain;
    ALfloat gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void SASoundEngine::setMasterGain(float gain) {
    if (mute_ || !context) {
        _preMuteGain = gain;
        return;
    }
    alListenerf(AL_GAIN, gain);
}

void SASoundEngine::setMute(bool mute) {
    if (mute == mute_) return;
    if (mute) {
        _preMuteGain = masterGain();
        mute_ = true;
        if (context) alListenerf(AL_GAIN, 0.0f);
    } else {
        mute_ = false;
        setMasterGain(_preMuteGain);
    }
}

void SASoundEngine::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) stopAllSounds();
}

// ---------------------------------------------------------------------------------------------
// SASoundSource

SASoundSource::SASoundSource(uint32_t sourceId, int sourceIndex, SASoundEngine* engine)
    : _sourceId(sourceId), _sourceIndex(static_cast<uint32_t>(sourceIndex)), _engine(engine) {}

SASoundSource::~SASoundSource() {
    if (_engine) _engine->_soundSourcePreRelease(this);
}

void SASoundSource::setPitch(float pitch) {
    alSourcef(_sourceId, AL_PITCH, pitch);
    lastError_ = alGetError();
}

float SASoundSource::pitch() {
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_PITCH, &value);
    lastError_ = alGetError();
    return value;
}

void SASoundSource::setGain(float gain) {
    if (mute_) {
        _preMuteGain = gain;
        return;
    }
    alSourcef(_sourceId, AL_GAIN, gain);
    lastError_ = alGetError();
}

float SASoundSource::gain() {
    if (mute_) return _preMuteGain;
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_GAIN, &value);
    lastError_ = alGetError();
    return value;
}

void SASoundSource::setPan(float pan) {
    alSource3f(_sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    lastError_ = alGetError();
}

float SASoundSource::pan() {
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(_sourceId, AL_POSITION, &x, &y, &z);
    lastError_ = alGetError();
    return x;
}

void SASoundSource::setLooping(bool looping) {
    alSourcei(_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    lastError_ = alGetError();
}

bool SASoundSource::looping() {
    ALint value = AL_FALSE;
    alGetSourcei(_sourceId, AL_LOOPING, &value);
    lastError_ = alGetError();
    return value == AL_TRUE;
}

bool SASoundSource::isPlaying() {
    ALint state = AL_STOPPED;
    alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    lastError_ = alGetError();
    return state == AL_PLAYING;
}

bool SASoundSource::play() {
    if (!enabled_) return false;
    alSourcePlay(_sourceId);
    lastError_ = alGetError();
    if (lastError_ == AL_NO_ERROR) return true;
    if (!alcGetCurrentContext()) AudioNotificationCenter::defaultCenter().post(kCDN_BadAlContext);
    return false;
}

bool SASoundSource::stop() {
    alSourceStop(_sourceId);
    lastError_ = alGetError();
    return lastError_ == AL_NO_ERROR;
}

bool SASoundSource::pause() {
    alSourcePause(_sourceId);
    lastError_ = alGetError();
    return lastError_ == AL_NO_ERROR;
}

bool SASoundSource::rewind() {
    alSourceRewind(_sourceId);
    lastError_ = alGetError();
    return lastError_ == AL_NO_ERROR;
}

void SASoundSource::setMute(bool mute) {
    if (mute) {
        _preMuteGain = gain();
        setGain(0.0f);
        mute_ = true;
    } else {
        mute_ = false;
        setGain(_preMuteGain);
    }
}

void SASoundSource::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) stop();
}

float SASoundSource::durationInSeconds() { return _engine ? _engine->bufferDurationInSeconds(_soundId) : -1.0f; }

// ---------------------------------------------------------------------------------------------
// Asynchronous loading

SAAsynchBufferLoader::SAAsynchBufferLoader(const std::vector<SABufferLoadRequest*>& loadRequests,
                                           SASoundEngine* soundEngine)
    : _loadRequests(loadRequests), _soundEngine(soundEngine) {
    for (SABufferLoadRequest* request : _loadRequests) request->retain();
    _soundEngine->retain();
}

SAAsynchBufferLoader::~SAAsynchBufferLoader() {
    for (SABufferLoadRequest* request : _loadRequests) request->release();
    _soundEngine->release();
}

void SAAsynchBufferLoader::main() {
    _soundEngine->setAsynchLoadProgress(0.0f);
    const float step = _loadRequests.empty() ? 0.0f : 1.0f / static_cast<float>(_loadRequests.size());
    for (SABufferLoadRequest* request : _loadRequests) {
        _soundEngine->loadBuffer(request->soundId, request->filePath);
        _soundEngine->setAsynchLoadProgress(_soundEngine->asynchLoadProgress() + step);
    }
    _soundEngine->setAsynchLoadProgress(1.0f);
    AudioNotificationCenter::defaultCenter().post(kCDN_AsynchLoadComplete);
}

// ---------------------------------------------------------------------------------------------
// Interrupt target group and utilities

void SAAudioInterruptTargetGroup::addAudioInterruptTarget(SAAudioInterruptProtocol* target) {
    if (!target) return;
    target->setMute(mute_);
    target->setEnabled(enabled_);
    children_.push_back(target);
}

void SAAudioInterruptTargetGroup::removeAudioInterruptTarget(SAAudioInterruptProtocol* target) {
    std::erase(children_, target);
}

void SAAudioInterruptTargetGroup::setMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    for (SAAudioInterruptProtocol* child : children_) child->setMute(mute);
}

void SAAudioInterruptTargetGroup::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    for (SAAudioInterruptProtocol* child : children_) child->setEnabled(enabled);
}

std::string SAUtilities::fullPathFromRelativePath(const std::string& relPath) {
    if (relPath.empty()) return {};
    if (relPath.front() == '/') return relPath;
    const std::size_t slash = relPath.find_last_of('/');
    const std::string name = slash == std::string::npos ? relPath : relPath.substr(slash + 1);
    const std::string directory = slash == std::string::npos ? std::string() : relPath.substr(0, slash);
    const std::string found = bundlePathForResource(name, directory);
    return found.empty() ? relPath : found;
}

}  // namespace sg
