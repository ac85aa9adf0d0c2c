#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SimpleAudioEngine.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/ServicePlatform.h"
#include "core/SoundManager.h"
#include "core/SoundNotes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WavTone.h"

using Vrn::SoundManager;

namespace {

// Records what the manager asks of the audio engine.
class RecordingAudio : public sgaudio::SimpleAudioEngine {
public:
    unsigned int playEffect(const char* path, bool loop, float, float, float) override
    {
        calls.push_back(std::string(loop ? "loop " : "play ") + path);
        return ++lastId;
    }
    void stopEffect(unsigned int id) override { calls.push_back("stop " + std::to_string(id)); }
    void unloadEffect(const char* path) override { calls.push_back(std::string("unload ") + path); }
    void playBackgroundMusic(const char* path, bool loop) override
    {
        calls.push_back(std::string(loop ? "music " : "music once ") + path);
        musicPlaying = true;
    }
    void stopBackgroundMusic() override
    {
        calls.push_back("stop music");
        musicPlaying = false;
    }
    void resumeBackgroundMusic() override { calls.push_back("resume music"); }
    bool isBackgroundMusicPlaying() override { return musicPlaying; }
    void setEffectsVolume(float v) override { effectsVolume = v; }
    float getEffectsVolume() override { return effectsVolume; }
    void setBackgroundMusicVolume(float v) override { musicVolume = v; }
    float getBackgroundMusicVolume() override { return musicVolume; }

    std::vector<std::string> take()
    {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }

    std::vector<std::string> calls;
    unsigned int lastId = 100;
    bool musicPlaying = false;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
};

// Files the file cache knows: "/snd/" + name.
std::set<std::string, std::less<>>& knownFiles()
{
    static std::set<std::string, std::less<>> files;
    return files;
}

std::string& fileDir()
{
    static std::string dir = "/snd/";
    return dir;
}

std::string testPath(std::string_view name)
{
    return knownFiles().count(name) ? fileDir() + std::string(name) : std::string();
}

// A short WAV tone at the path.
void writeWav(const std::filesystem::path& path)
{
    std::ofstream(path, std::ios::binary) << Vrn::TestSupport::wavToneBytes();
}

using Strings = std::vector<std::string>;

// Notes whose type names match configured triggers.
struct CoinCollectedNote {};
struct RainStartsNote {};
struct StopRainStartsNote {};

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest()
    {
        saved = Vrn::Hooks::registry();
        Vrn::Hooks::registry().fileFullPath = testPath;
        knownFiles() = {"coin.caf", "tap.caf", "rain.caf", "wind.sfx", "fire.caf", "a.caf", "b.caf", "c.caf", "d.caf",
                        "e.caf",    "f.caf",   "theme.mp3", "battle.mp3", "direct.wav", "CoinCollected.caf"};
        auto& platform = Vrn::ServicePlatform::registry();
        platform = {};
        platform.getUserDefaultBool = [this](const std::string& key, bool def) {
            auto it = defaults.find(key);
            return it == defaults.end() ? def : it->second;
        };
        platform.setUserDefaultBool = [this](const std::string& key, bool value) { defaults[key] = value; };
        platform.synchronizeUserDefaults = [this] { ++flushes; };
        config.clear();
        sound = std::make_unique<SoundManager>(&audio);
    }
    ~SoundManagerTest() override
    {
        sound.reset();
        config.clear();
        Vrn::ServicePlatform::registry() = {};
        Vrn::Hooks::registry() = saved;
    }
    void configure(const char* sections)
    {
        const Vrn::JsonMap doc(sections);
        for (const std::string& key : doc.getKeys()) config.setSection(key, doc.getArray(key).node());
    }
    template <class Note>
    static void post(const std::string& name)
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Note{name});
    }

    Vrn::Hooks::Registry saved;
    std::map<std::string, bool> defaults;
    int flushes = 0;
    Vrn::ConfigurationSet& config = Vrn::ConfigurationSet::getInstance();
    RecordingAudio audio;
    std::unique_ptr<SoundManager> sound;
    Vrn::TestSupport::LogCapture log;
};

TEST_F(SoundManagerTest, EffectFileNames)
{
    const std::map<std::string, std::string> cases = {{"coin.sfx", "coin.caf"},     {"coin.caf", "coin.caf"},
                                                      {"coin.sfx.old", "coin.caf"}, {"theme.mp3", "theme.mp3"},
                                                      {"a.caf.sfx", "a.caf.caf"},   {"plain", "plain"}};
    for (const auto& [name, file] : cases) EXPECT_EQ(SoundManager::effectFileName(name), file) << name;
}

TEST_F(SoundManagerTest, ConfiguredEffectsPlayFromNotesAndMatchingNoteTypes)
{
    configure(R"({"SoundFX":[{"trigger":"coinTapped","soundname":"coin.sfx"},
                             {"trigger":"CoinCollected","soundname":"tap.caf","wanted":false},
                             {"trigger":"","soundname":"x.sfx"}, "junk",
                             {"trigger":"missingFile","soundname":"nothing.sfx"}]})");
    sound->configReady();
    audio.take();
    EXPECT_EQ(sound->effects().size(), 3u);

    post<Vrn::PlayEffect>("coinTapped");
    post<Vrn::PlayEffect>("noSuchTrigger");
    post<Vrn::PlayEffect>("missingFile");
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post<CoinCollectedNote>();
    EXPECT_EQ(audio.take(), (Strings{"play /snd/coin.caf", "play /snd/tap.caf"}));

    std::set<std::string> needed, wanted;
    sound->addNeededAndWantedFiles(needed, wanted);
    EXPECT_TRUE(needed.empty());
    EXPECT_EQ(wanted, (std::set<std::string>{"coin.caf", "nothing.caf", "x.caf"}));
    EXPECT_THROW(sound->addWantedFiles(wanted), std::runtime_error);  // taken once
}

TEST_F(SoundManagerTest, LoopsStopOnlyByTheirStopKeyAndNotWhileMuted)
{
    configure(R"({"SoundFX":[{"trigger":"Rain","soundname":"rain.sfx","loops":true}]})");
    sound->configReady();
    audio.take();
    post<Vrn::PlayEffect>("Rain");
    EXPECT_EQ(audio.take(), Strings{"loop /snd/rain.caf"});
    post<Vrn::StopEffect>("Rain");
    EXPECT_TRUE(audio.take().empty());

    sound->setSoundMuted(true);
    post<Vrn::StopEffect>("STOPRain");
    EXPECT_EQ(sound->loopIds().count("STOPRain"), 1u);
    sound->setSoundMuted(false);
    audio.take();
    post<Vrn::StopEffect>("STOPRain");
    EXPECT_EQ(audio.take(), Strings{"stop 101"});
    EXPECT_TRUE(sound->loopIds().empty());

    // A second play of a running loop replaces it, so the stop key reaches the loop that plays.
    post<Vrn::PlayEffect>("Rain");
    post<Vrn::PlayEffect>("Rain");
    post<Vrn::StopEffect>("STOPRain");
    EXPECT_EQ(audio.take(), (Strings{"loop /snd/rain.caf", "stop 102", "loop /snd/rain.caf", "stop 103"}));
}

TEST_F(SoundManagerTest, TheEffectCacheUnloadsTheLeastRecentlyPlayed)
{
    for (const char* name : {"a.caf", "b.caf", "c.caf", "d.caf", "e.caf"}) sound->playEffectFile(name);
    audio.take();
    sound->playEffectFile("a.caf");  // cached: moves to the front
    EXPECT_EQ(audio.take(), Strings{"play /snd/a.caf"});
    sound->playEffectFile("f.caf");
    EXPECT_EQ(audio.take(), (Strings{"unload /snd/b.caf", "play /snd/f.caf"}));
    EXPECT_EQ(sound->cachedEffects(), (std::list<std::string>{"/snd/f.caf", "/snd/a.caf", "/snd/e.caf", "/snd/d.caf",
                                                               "/snd/c.caf"}));
    sound->setEffectsCacheSize(2);
    EXPECT_EQ(audio.take(), (Strings{"unload /snd/c.caf", "unload /snd/d.caf", "unload /snd/e.caf"}));
    sound->setEffectsCacheSize(8);
    EXPECT_TRUE(audio.take().empty());
    EXPECT_EQ(sound->effectsCacheSize(), 8u);

    EXPECT_EQ(sound->playEffectFile("unknown.caf"), SoundManager::kInvalidEffectId);
    sound->setEffectsEnabled(false);
    EXPECT_EQ(sound->playEffectFile("a.caf"), SoundManager::kInvalidEffectId);
    EXPECT_TRUE(audio.take().empty());
}

TEST_F(SoundManagerTest, UnloadAllEffectsUnloadsConfiguredFilesOnly)
{
    configure(R"({"SoundFX":[{"trigger":"t1","soundname":"coin.sfx"},{"trigger":"t2","soundname":"tap.sfx"}]})");
    sound->configReady();
    sound->playEffectForTrigger("t1");
    sound->playEffectFile("direct.wav");
    audio.take();
    sound->unloadAllEffects();
    EXPECT_EQ(audio.take(), (Strings{"unload /snd/coin.caf", "unload /snd/tap.caf"}));
    EXPECT_EQ(sound->cachedEffects(), std::list<std::string>{"/snd/direct.wav"});
}

TEST_F(SoundManagerTest, AmbientLoops)
{
    configure(R"({"Ambient":[{"trigger":"forest","soundname":"wind.sfx"},{"trigger":"camp","soundname":"fire.caf"},
                             {"trigger":"void","soundname":"none.caf"}]})");
    sound->configReady();
    audio.take();
    post<Vrn::PlayAmbient>("forest");  // the name is used as it is
    post<Vrn::PlayAmbient>("forest");
    EXPECT_EQ(audio.take(), Strings{"loop /snd/wind.sfx"});
    post<Vrn::PlayAmbient>("void");  // unknown file: the ambient goes on
    post<Vrn::PlayAmbient>("camp");
    EXPECT_EQ(audio.take(), (Strings{"stop 101", "loop /snd/fire.caf"}));
    EXPECT_EQ(sound->ambientName(), "fire.caf");

    sound->setEffectsEnabled(false);
    post<Vrn::PlayAmbient>("forest");
    post<Vrn::PlayEffect>("forest");
    EXPECT_TRUE(audio.take().empty());
}

TEST_F(SoundManagerTest, MusicTracksAndTheMuteSetting)
{
    configure(R"({"SoundConfig":[{"trigger":"menuMusic","name":"menuMusic","backgroundSound":"theme.mp3"},
                                 {"trigger":"battle","name":"battle","backgroundSound":"battle.mp3"},
                                 {"trigger":"x","name":"","backgroundSound":"y.mp3"}]})");
    sound->configReady();
    EXPECT_EQ(audio.take(), (Strings{"music /snd/theme.mp3"}));
    EXPECT_EQ(sound->musicTracks().size(), 2u);

    post<Vrn::PlayBackgroundFile>("battle");
    sound->switchMusic("battle");
    sound->changeMusic("battle");
    EXPECT_EQ(audio.take(), Strings{"music /snd/battle.mp3"});
    sound->setMusic("battle");  // starts the same track again
    EXPECT_EQ(audio.take(), Strings{"music /snd/battle.mp3"});

    sound->setMusicMuted(true);
    EXPECT_TRUE(defaults["muteMusic"]);
    EXPECT_EQ(audio.take(), Strings{"stop music"});
    sound->switchMusic("menuMusic");  // forgotten while muted
    sound->setMusicMuted(false);
    EXPECT_EQ(audio.take(), Strings{"music /snd/battle.mp3"});

    sound->setMusicMuted(true);
    sound->changeMusic("menuMusic");  // remembered while muted
    audio.take();
    sound->setMusicMuted(false);
    EXPECT_EQ(audio.take(), Strings{"music /snd/theme.mp3"});

    sound->changeMusic("noTrack");  // recorded; the music goes on
    EXPECT_TRUE(audio.take().empty());
    EXPECT_EQ(sound->musicName(), "noTrack");
    sound->setMusicMuted(false);
    EXPECT_TRUE(audio.take().empty());
}

TEST_F(SoundManagerTest, AMusicObjectWithoutTriggerIsFatal)
{
    configure(R"({"SoundConfig":[{"trigger":"","name":"menuMusic","backgroundSound":"theme.mp3"}]})");
    try {
        sound->configReady();
        FAIL() << "expected the assertion";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Registered empty note name for theme.mp3");
    }
}

TEST_F(SoundManagerTest, VolumesFollowTheSoundSetting)
{
    sound->setSoundMuted(true);
    sound->setEffectsVolume(0.5f);
    EXPECT_EQ(sound->getEffectsVolume(), 0.0f);
    sound->setSoundMuted(false);
    EXPECT_EQ(sound->getEffectsVolume(), 0.5f);
    EXPECT_FALSE(defaults["muteSound"]);
    EXPECT_GE(flushes, 3);
    sound->setMusicVolume(0.25f);
    EXPECT_EQ(sound->getMusicVolume(), 0.25f);
}

TEST_F(SoundManagerTest, ConfigWithoutSoundSectionsAndCacheSizes)
{
    sound->configReady();
    EXPECT_TRUE(sound->effects().empty());
    EXPECT_EQ(sound->effectsCacheSize(), 5u);
    EXPECT_EQ(audio.effectsVolume, 1.0f);  // the mute settings were applied

    defaults["muteSound"] = true;
    configure(R"({"SoundEffectsCache":[{"size":2}]})");
    sound->configReady();
    EXPECT_EQ(sound->effectsCacheSize(), 2u);
    EXPECT_EQ(audio.effectsVolume, 0.0f);
    configure(R"({"SoundEffectsCache":[{"other":1}]})");
    sound->configReady();
    EXPECT_EQ(sound->effectsCacheSize(), 5u);
    configure(R"({"SoundEffectsCache":[{"size":0}]})");
    sound->configReady();
    sound->playEffectFile("a.caf");
    sound->playEffectFile("b.caf");
    EXPECT_EQ(sound->cachedEffects(), std::list<std::string>{"/snd/b.caf"});  // capacity 0 keeps the last one
}

TEST_F(SoundManagerTest, ARealAudioEnginePlaysThroughTheNullDevice)
{
    sound.reset();
    Vrn::TestSupport::TempDir dir;
    writeWav(dir.path() / "coin.caf");
    fileDir() = dir.path().string() + "/";
    configure(R"({"SoundFX":[{"trigger":"coinTapped","soundname":"coin.sfx"}]})");
    {
        SoundManager real(sgaudio::SimpleAudioEngine::getInstance());
        real.configReady();
        real.setEffectsVolume(0.5f);
        EXPECT_EQ(real.getEffectsVolume(), 0.5f);
        const uint32_t id = real.playEffectFile("coin.caf");
        EXPECT_NE(id, SoundManager::kInvalidEffectId);
        EXPECT_NE(id, 0x0FEEDBABu);
        EXPECT_NE(id, 0x0FEEDFACu);
        real.stopEffect(id);
        post<Vrn::PlayEffect>("coinTapped");
        EXPECT_EQ(real.cachedEffects(), std::list<std::string>{fileDir() + "coin.caf"});
    }
    fileDir() = "/snd/";
    sgaudio::SimpleAudioEngine::end();
}

}  // namespace
