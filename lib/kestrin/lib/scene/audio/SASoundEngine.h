#pragma once
// Short sound effects through OpenAL: a table of buffers addressed by sound id, up to 32 pooled
// sources, and source groups that decide which source a new sound takes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/SAAudioProtocols.h"
#include "base/Ref.h"

namespace sg {

inline constexpr int kCDSourceLimit = 32;
inline constexpr int kCDBufferStartCount = 64;
inline constexpr int kCDBufferGrowStep = 16;
inline constexpr unsigned int kCDPlayRefused = 0x0FEEDBAB;
inline constexpr unsigned int kCDNoSource = 0x0FEEDFAC;

enum SABufferState : int { kCDBufferEmpty = 0, kCDBufferLoaded = 1, kCDBufferFailed = 2 };

struct _bufferInfo {
    uint32_t bufferId = 0;
    int bufferState = kCDBufferEmpty;
    void* bufferData = nullptr;  // always null: the data is copied into OpenAL
    int format = 0;
    int sizeInBytes = 0;
    int frequencyInHertz = 0;
};

struct _sourceInfo {
    bool usable = false;
    uint32_t sourceId = 0;
    uint32_t attachedBufferId = 0;
};

struct _sourceGroup {
    int nextIndex = 0;
    int scanIndex = 0;
    int totalSources = 0;
    bool enabledFlag = false;  // set: the group refuses to play
    bool nonInterruptible = false;
    std::vector<int> sourceStatuses;  // (source index * 2) | locked bit
};

class SASoundSource;

class SASoundEngine : public Ref, public SAAudioInterruptProtocol {
public:
    // Opens the default device; an engine without a device or context is not functioning and
    // refuses every play.
    SASoundEngine();
    ~SASoundEngine() override;

    // The mixer rate for engines created afterwards.
    static void setMixerSampleRate(float rate);

    // Buffers.
    bool loadBuffer(int soundId, const std::string& filePath);
    bool loadBufferFromData(int soundId, const void* soundData, int format, int size, int freq);
    bool unloadBuffer(int soundId);
    void loadBuffersAsynchronously(const std::vector<class SABufferLoadRequest*>& loadRequests);
    bool validateBufferId(int soundId);
    float bufferDurationInSeconds(int soundId);
    int bufferSizeInBytes(int soundId);
    int bufferFrequencyInHertz(int soundId);

    // Playing; the result is the OpenAL source name, kCDPlayRefused or kCDNoSource.
    unsigned int playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    void stopSound(unsigned int sourceId);
    void pauseSound(unsigned int sourceId);
    void resumeSound(unsigned int sourceId);
    void stopSourceGroup(int sourceGroupId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();

    // A source for direct control (autoreleased), or null.
    SASoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    // Groups.
    void defineSourceGroups(const std::vector<int>& definitions);
    void defineSourceGroups(const int* definitions, std::size_t total);
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId) const;
    std::size_t sourceGroupTotal() const { return _sourceGroupTotal; }

    // Level and state.
    float masterGain() const;
    void setMasterGain(float gain);
    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    int lastErrorCode() const { return lastErrorCode_; }
    bool functioning() const { return functioning_; }
    float asynchLoadProgress() const { return asynchLoadProgress_.load(); }
    void setAsynchLoadProgress(float progress) { asynchLoadProgress_.store(progress); }
    bool getGainWorks() const { return getGainWorks_; }
    int sourceTotal() const { return sourceTotal_; }
    void* openALContext() const { return context; }
    int bufferTotalCount() const { return bufferTotal; }

    // Used by SASoundSource.
    void _lockSource(int sourceIndex, bool lock);
    void _soundSourcePreRelease(SASoundSource* soundSource);

private:
    bool _initOpenAL();
    void _generateBuffers(int startIndex, int endIndex);
    void _generateSources();
    bool _resizeBuffers(int increment);
    void _setUpSourceGroups(const int* definitions, std::size_t total);
    void _freeSourceGroups();
    int _getSourceIndexForSourceGroup(int sourceGroupId);
    bool _soundSourceAttachToBuffer(SASoundSource* soundSource, int soundId);
    bool sourceIsPlaying(uint32_t sourceId) const;

    std::vector<_bufferInfo> _buffers;
    std::vector<_sourceInfo> _sources;
    std::vector<_sourceGroup> _sourceGroups;
    // Sources handed out and not yet gone: told when the engine goes before them.
    std::vector<SASoundSource*> _handedOutSources;
    void* context = nullptr;
    void* device_ = nullptr;
    std::size_t _sourceGroupTotal = 0;
    uint32_t _audioSessionCategory = 0;
    bool _handleAudioSession = false;
    float _preMuteGain = 1.0f;
    // Guards the buffer table against the asynchronous loader.
    mutable std::recursive_mutex _mutexBufferLoad;
    std::mutex engineLock_;
    bool mute_ = false;
    bool enabled_ = false;
    int lastErrorCode_ = 0;
    bool functioning_ = false;
    std::atomic<float> asynchLoadProgress_{0.0f};
    bool getGainWorks_ = false;
    int sourceTotal_ = 0;
    int bufferTotal = 0;
};

// One engine source handed out for direct control; its slot stays locked until it goes.
class SASoundSource : public Ref, public SAAudioTransportProtocol, public SAAudioInterruptProtocol {
public:
    SASoundSource(uint32_t sourceId, int sourceIndex, SASoundEngine* engine);
    ~SASoundSource() override;

    void setPitch(float pitch);
    float pitch();
    void setGain(float gain);
    float gain();
    void setPan(float pan);
    float pan();
    void setLooping(bool looping);
    bool looping();
    bool isPlaying();

    bool play() override;
    bool stop() override;
    bool pause() override;
    bool rewind() override;

    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

    int soundId() const { return _soundId; }
    void setSoundId(int soundId) { _soundId = soundId; }
    float durationInSeconds();
    int lastError() const { return lastError_; }
    uint32_t sourceId() const { return _sourceId; }
    uint32_t sourceIndex() const { return _sourceIndex; }

private:
    friend class SASoundEngine;

    int lastError_ = 0;
    uint32_t _sourceId;
    uint32_t _sourceIndex;
    SASoundEngine* _engine;
    int _soundId = 0;
    float _preMuteGain = 1.0f;
    bool enabled_ = true;
    bool mute_ = false;
};

struct SABufferLoadRequest : public Ref {
    SABufferLoadRequest(const std::string& filePath, int soundId) : filePath(filePath), soundId(soundId) {}
    std::string filePath;
    int soundId;
};

// Loads a list of files into the engine's buffers on an operation-queue thread.
class SAAsynchBufferLoader : public Ref {
public:
    SAAsynchBufferLoader(const std::vector<SABufferLoadRequest*>& loadRequests, SASoundEngine* soundEngine);
    ~SAAsynchBufferLoader() override;
    void main();

private:
    std::vector<SABufferLoadRequest*> _loadRequests;
    SASoundEngine* _soundEngine;
};

// Passes mute and enabled on to several targets.
class SAAudioInterruptTargetGroup : public SAAudioInterruptProtocol {
public:
    SAAudioInterruptTargetGroup() { children_.reserve(32); }
    void addAudioInterruptTarget(SAAudioInterruptProtocol* target);
    void removeAudioInterruptTarget(SAAudioInterruptProtocol* target);
    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

private:
    bool mute_ = false;
    bool enabled_ = true;
    std::vector<SAAudioInterruptProtocol*> children_;
};

struct SAUtilities {
    // An absolute path unchanged; otherwise the bundle's resource of that name in that directory,
    // or the path given when the bundle has none.
    static std::string fullPathFromRelativePath(const std::string& relPath);
};

}  // namespace sg
