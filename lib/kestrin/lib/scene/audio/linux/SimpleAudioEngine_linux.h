#pragma once
// The platform side of the simple audio facade: the audio manager for music, mute and enabled,
// a buffer manager and the sound engine for effects.

#include <string>

#include "audio/SAAudioProtocols.h"

namespace sg {

class SAAudioManager;
class SASoundEngine;
class SABufferManager;
class SASoundSource;
struct AudioNotification;

class SimpleAudioEngine : public SAAudioInterruptProtocol {
public:
    static SimpleAudioEngine* sharedEngine();
    static void end();

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool willPlayBackgroundMusic();

    unsigned int playEffect(const std::string& filePath, bool loop);
    unsigned int playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    SASoundSource* soundSourceForFile(const std::string& filePath);

    float backgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float effectsVolume();
    void setEffectsVolume(float volume);

    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine() override;

    bool mute_ = false;
    bool enabled_ = true;
};

// Follows session interruptions for an engine that keeps its OpenAL context in a process-wide
// slot: no context while interrupted, the slot's context again afterwards.
class AudioEngineSessionHandler {
public:
    AudioEngineSessionHandler();
    ~AudioEngineSessionHandler();
    AudioEngineSessionHandler(const AudioEngineSessionHandler&) = delete;
    AudioEngineSessionHandler& operator=(const AudioEngineSessionHandler&) = delete;

    void handleInterruption(const AudioNotification& notification);

    // The process-wide context slot.
    static void setContextSlot(void* context);
    static void* contextSlot();
};

}  // namespace sg
