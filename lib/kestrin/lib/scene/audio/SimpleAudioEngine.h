#pragma once
// The one small interface through which the rest of the system plays sound: background music
// on the audio manager's music channel, effects on the sound engine.

namespace sgaudio {

class SimpleAudioEngine {
public:
    // Created on first call; the sound system itself starts with the first forwarded call.
    static SimpleAudioEngine* getInstance();
    // Deletes the instance and shuts the sound system down.
    static void end();

    virtual ~SimpleAudioEngine();

    virtual void preloadBackgroundMusic(const char* filePath);
    virtual void playBackgroundMusic(const char* filePath, bool loop = false);
    virtual void stopBackgroundMusic();
    virtual void pauseBackgroundMusic();
    virtual void resumeBackgroundMusic();
    virtual void rewindBackgroundMusic();
    virtual bool willPlayBackgroundMusic();
    virtual bool isBackgroundMusicPlaying();
    virtual float getBackgroundMusicVolume();
    // Clamped to 0 … 1.
    virtual void setBackgroundMusicVolume(float volume);
    virtual float getEffectsVolume();
    // Clamped to 0 … 1.
    virtual void setEffectsVolume(float volume);
    // The effect id: the source that plays it, 0x0FEEDBAB when refused, 0x0FEEDFAC with no source.
    virtual unsigned int playEffect(const char* filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                    float gain = 1.0f);
    virtual void pauseEffect(unsigned int soundId);
    virtual void pauseAllEffects();
    virtual void resumeEffect(unsigned int soundId);
    virtual void resumeAllEffects();
    virtual void stopEffect(unsigned int soundId);
    virtual void stopAllEffects();
    virtual void preloadEffect(const char* filePath);
    virtual void unloadEffect(const char* filePath);

protected:
    SimpleAudioEngine() = default;
};

}  // namespace sgaudio
