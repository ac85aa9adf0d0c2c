#pragma once
// The audio tests' helpers: an audio engine that records what it is asked to play, files the
// file cache knows, user defaults in memory and configuration sections from JSON text.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/SimpleAudioEngine.h"
#include "common/Hooks.h"
#include "core/ServicePlatform.h"

namespace soundtest {

// Records effect plays ("play <path>"), stops ("stop <id>") and music ("music <path>").
class RecordingAudio : public sgaudio::SimpleAudioEngine {
public:
    unsigned int playEffect(const char* path, bool, float, float, float) override;
    void stopEffect(unsigned int id) override;
    void unloadEffect(const char*) override {}
    void playBackgroundMusic(const char* path, bool) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override { return musicPlaying; }
    void setEffectsVolume(float v) override { effectsVolume = v; }
    float getEffectsVolume() override { return effectsVolume; }

    // The calls since the last take.
    std::vector<std::string> take();

    std::vector<std::string> calls;
    unsigned int lastId = 100;
    bool musicPlaying = false;
    float effectsVolume = 1.0f;
};

// While it lives: the file cache knows the files of `files` under `directory`, and the user
// defaults live in `defaults`.
class FilesAndDefaults {
public:
    FilesAndDefaults();
    ~FilesAndDefaults();
    FilesAndDefaults(const FilesAndDefaults&) = delete;
    FilesAndDefaults& operator=(const FilesAndDefaults&) = delete;

    static std::set<std::string>& files();
    static std::string& directory();
    std::map<std::string, bool> defaults;

private:
    Vrn::Hooks::Registry m_savedHooks;
    Vrn::ServicePlatform::Registry m_savedPlatform;
};

// Replaces the configuration set's contents by the sections of the JSON object text.
void configure(const std::string& sections);

}  // namespace soundtest
