#pragma once
// The engine's sound service: effects (played once or looped until stopped), one ambient loop
// and one background music track, through the scene engine's audio facade. Configuration binds
// trigger names to sound files; a trigger plays from a sound note carrying its name or from any
// note whose type name matches it. Keeps the two mute settings in the user defaults and bounds
// the effects loaded in the audio engine with a least-recently-played cache. Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>

#include "common/Lifetime.h"
#include "common/NeededWantedInterface.h"

namespace sgaudio {
class SimpleAudioEngine;
}

namespace Vrn {

struct PlayEffect;
struct StopEffect;
struct PlayAmbient;
struct PlayBackgroundFile;

// Starts and stops the music without knowing who plays it.
class SoundManagerInterface {
public:
    virtual void playMusic() = 0;
    virtual void stopMusic() = 0;

protected:
    ~SoundManagerInterface() = default;
};

class SoundManager : public NeededWantedInterface, public SoundManagerInterface {
public:
    static constexpr uint32_t kInvalidEffectId = 0xFFFFFFFFu;

    static SoundManager* getInstance();

    // A manager over the given audio engine (the process-wide one plays through the facade's
    // instance and ends the facade when it goes).
    explicit SoundManager(sgaudio::SimpleAudioEngine* audio);
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    const Lifetime& lifetime() const { return m_lifetime; }

    // Loading steps.
    void addNeededFiles(std::set<std::string>& needed) override;
    void addWantedFiles(std::set<std::string>& wanted) override;
    void configReady() override;

    void applyMuteSettings();
    void pause();
    void resume();
    void setEffectsEnabled(bool enabled);
    void resumeMusic();

    // Effects.
    void registerEffect(const std::string& trigger, const std::string& soundName, bool loops);
    void addEffectConfig(const std::string& trigger, const std::string& soundName, bool loops);
    void playEffectForTrigger(const std::string& trigger);
    void stopLoopedEffect(const std::string& stopKey);
    uint32_t playEffectFile(const std::string& name);
    void stopEffect(uint32_t id);
    void setEffectsCacheSize(uint64_t size);
    void unloadEffectFile(const std::string& path);
    void unloadAllEffects();

    // Ambient.
    void registerAmbient(const std::string& trigger, const std::string& soundName);
    void playAmbient(const std::string& trigger);
    void stopAmbient();

    // Music.
    void registerMusic(const std::string& trigger, const std::string& name, const std::string& file);
    void switchMusic(const std::string& name);
    void changeMusic(const std::string& name);
    void setMusic(const std::string& name);
    void playMusic() override;
    void stopMusic() override;
    bool isMusicPlaying();

    // Settings.
    void setMusicMuted(bool muted);
    bool isMusicMuted();
    void setSoundMuted(bool muted);
    bool isSoundMuted();
    void setEffectsVolume(float volume);
    float getEffectsVolume();
    void setMusicVolume(float volume);
    float getMusicVolume();

    // The path a sound file plays from (the file cache's lookup); empty when the file is unknown.
    static std::string filePath(const std::string& name);
    // The platform file of an effect name: the part before the last ".sfx" (else ".caf") + ".caf".
    static std::string effectFileName(const std::string& name);
    static std::string stopKey(const std::string& trigger) { return "STOP" + trigger; }

    struct EffectEntry {
        std::string file;
        bool loops = false;
    };

    // State, for the engine's diagnostics and tests.
    const std::map<std::string, EffectEntry>& effects() const { return m_effects; }
    const std::map<std::string, std::string>& ambients() const { return m_ambients; }
    const std::map<std::string, std::string>& musicTracks() const { return m_musicTracks; }
    const std::map<std::string, uint32_t>& loopIds() const { return m_loopIds; }
    const std::list<std::string>& cachedEffects() const { return m_cache; }
    uint64_t effectsCacheSize() const { return m_cacheCapacity; }
    const std::string& musicName() const { return m_musicName; }
    const std::string& ambientName() const { return m_ambientName; }
    int32_t ambientId() const { return m_ambientId; }
    bool effectsEnabled() const { return m_enabled; }

private:
    void cacheEffect(const std::string& path);
    void unloadLast();
    void onPlayEffect(const PlayEffect& note);
    void onStopEffect(const StopEffect& note);
    void onPlayAmbient(const PlayAmbient& note);
    void onPlayBackgroundFile(const PlayBackgroundFile& note);

    Lifetime m_lifetime;
    std::map<std::string, uint32_t> m_loopIds;
    std::map<std::string, EffectEntry> m_effects;
    std::map<std::string, std::string> m_ambients;
    sgaudio::SimpleAudioEngine* m_audio;
    std::map<std::string, std::string> m_musicTracks;
    std::string m_musicName = "menuMusic";
    float m_effectsVolume = 1.0f;
    int32_t m_ambientId = -1;
    std::string m_ambientName;
    bool m_enabled = true;
    uint64_t m_cacheCapacity = 5;
    std::list<std::string> m_cache;
    bool m_endsFacade = false;
};

}  // namespace Vrn
