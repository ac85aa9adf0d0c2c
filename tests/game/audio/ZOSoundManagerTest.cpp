#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "ZOSoundManager.h"
#include "common/Notif/NC.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"
#include "core/SoundManager.h"
#include "view/ViewLayerNotes.h"
#include "view/ViewTestSupport.h"

namespace {

using Strings = std::vector<std::string>;
using Vrn::ZOSoundManager;
using namespace soundtest;

constexpr int64_t kMs = 1000000;

// Sounds a to e and tap, shop and any; "x" is configured but its file is not on the device.
const char* const kSounds = R"("Sounds": [
    {"soundId": "a", "filename": "a.caf"}, {"soundId": "b", "filename": "b.caf"},
    {"soundId": "c", "filename": "c.caf"}, {"soundId": "d", "filename": "d.caf"},
    {"soundId": "e", "filename": "e.caf"}, {"soundId": "x", "filename": "x.caf"},
    {"soundId": "tap", "filename": "tap.caf"}, {"soundId": "shop", "filename": "shop.caf"},
    {"soundId": "any", "filename": "any.caf"}])";

class ZOSoundManagerTest : public ::testing::Test {
protected:
    ZOSoundManagerTest()
    {
        FilesAndDefaults::files() = {"a.caf", "b.caf", "c.caf", "d.caf", "e.caf", "tap.caf", "shop.caf", "any.caf"};
        sounds.limiter().setClock([this] { return now; });
        sounds.setDownloadRequester([this](const std::string& file) { downloads.push_back(file); });
    }

    // Loads the sound sections (the sounds above unless the text has its own).
    void load(const std::string& sections)
    {
        const bool ownSounds = sections.find("\"Sounds\"") != std::string::npos;
        configure("{" + (ownSounds ? sections : std::string(kSounds) + (sections.empty() ? "" : ", ") + sections) + "}");
        sounds.loadConfig();
    }
    // The played sound's file name of the last play, or "" when the audio engine played none.
    std::string played()
    {
        const Strings calls = audio.take();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->rfind("play /snd/", 0) == 0) return it->substr(10);
        return {};
    }
    const Vrn::ZOPlaylist& playlist(const std::string& id)
    {
        const Vrn::ZOPlaylist* found = sounds.getPlaylist(id);
        EXPECT_NE(found, nullptr) << id;
        static const Vrn::ZOPlaylist none;
        return found ? *found : none;
    }

    FilesAndDefaults env;
    RecordingAudio audio;
    Vrn::SoundManager engine{&audio};
    ZOSoundManager sounds{engine};
    int64_t now = 1000 * kMs;
    Strings downloads;
};

TEST_F(ZOSoundManagerTest, SoundsRegisterAsEffectsAndBadRowsAreReportedOnce)
{
    viewtest::ContentErrors errors;
    load(R"("Sounds": [{"soundId": "a", "filename": "a.caf"}, {"soundId": "nofile"}, 5,
                       {"soundId": "b", "filename": "first.caf"}, {"soundId": "b", "filename": "b.caf", "needed": 2}],
            "Playlist": [{"playlistId": "p", "soundIds": ["a", "ghost", 3, "b"]}, {"soundIds": ["a"]}])");

    EXPECT_EQ(errors.count("Missing filename for Sound: %s"), 1);
    EXPECT_EQ(errors.count("Playlist %s has an invalid sound id: %s"), 1);
    EXPECT_TRUE(sounds.getSound("nofile").filename.empty());
    EXPECT_EQ(sounds.getSound("b").filename, "b.caf");  // a later row replaces
    EXPECT_TRUE(sounds.getSound("b").needed);
    EXPECT_EQ(playlist("p").soundIds, (Strings{"a", "b"}));
    EXPECT_EQ(playlist("p").remaining, (Strings{"a", "b"}));
    EXPECT_EQ(sounds.getPlaylist(""), nullptr);
    EXPECT_TRUE(engine.effects().count("SFX_a"));
    EXPECT_FALSE(engine.effects().count("SFX_nofile"));
}

TEST_F(ZOSoundManagerTest, EventsTryEachIdThenTheEmptyIdAndTheFirstEntryEndsTheSearch)
{
    load(R"("Playlist": [{"playlistId": "shop", "soundIds": ["shop"]}, {"playlistId": "any", "soundIds": ["any"]},
                         {"playlistId": "tap", "soundIds": ["tap"], "frequencyId": "once"},
                         {"playlistId": "silent", "soundIds": ["x"]}],
            "Frequency": [{"frequencyId": "once", "count": 1, "duration": 1000}],
            "SFX": [{"event": "ButtonTapped", "playlistId": "any"},
                    {"event": "ButtonTapped", "objectId": "ShopVC", "playlistId": "shop"},
                    {"event": "BuildingTapped", "objectId": "hall", "playlistId": "tap"},
                    {"event": "BuildingTapped", "playlistId": "any"},
                    {"event": "DebrisCleared", "objectId": "rock", "playlistId": "silent"},
                    {"event": "DebrisCleared", "playlistId": "any"}])");

    struct Case {
        const char* event;
        Strings ids;
        const char* file;
    };
    const Case cases[] = {
        {"ButtonTapped", {"ShopVC:buy_btn", "ShopVC"}, "shop.caf"},
        {"ButtonTapped", {"OtherVC:buy_btn", "OtherVC"}, "any.caf"},
        {"ButtonTapped", {"ShopVC", "ignored"}, "shop.caf"},
        {"BuildingTapped", {"hall", ""}, "tap.caf"},
        // Its frequency limit refuses the entry: the entry for any id is not tried.
        {"BuildingTapped", {"hall", ""}, ""},
        // A configured playlist whose file is missing plays nothing and ends the search too.
        {"DebrisCleared", {"rock"}, ""},
        {"DebrisCleared", {"stone", "pebble"}, "any.caf"},
        {"Unconfigured", {"id"}, ""},
        {"ButtonTapped", {}, ""},
    };
    for (const Case& c : cases) {
        const int32_t handle = sounds.handleEvent(c.event, c.ids);
        EXPECT_EQ(played(), c.file) << c.event << " " << (c.ids.empty() ? "" : c.ids.front());
        EXPECT_EQ(handle != ZOSoundManager::kNoSound, *c.file != '\0') << c.event;
    }
    EXPECT_EQ(downloads, (Strings{"x.caf"}));

    // onEvent is the two-id form; the handle it gives stops the sound early.
    const int32_t handle = sounds.onEvent("ButtonTapped", "ShopVC:buy_btn", "ShopVC");
    EXPECT_EQ(played(), "shop.caf");
    sounds.stopSound(handle);
    sounds.stopSound(ZOSoundManager::kNoSound);
    EXPECT_EQ(audio.take(), (Strings{"stop " + std::to_string(handle)}));
}

TEST_F(ZOSoundManagerTest, APlaylistPlaysEachSoundOncePerCycle)
{
    load(R"("Playlist": [{"playlistId": "p", "soundIds": ["a", "b", "c"]}])");
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<std::string> heard;
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
            heard.insert(played());
        }
        EXPECT_EQ(heard, (std::set<std::string>{"a.caf", "b.caf", "c.caf"})) << "cycle " << cycle;
        EXPECT_TRUE(playlist("p").remaining.empty());
    }
    EXPECT_EQ(sounds.playPlaylist("none"), ZOSoundManager::kNoSound);
    EXPECT_EQ(sounds.playPlaylist(""), ZOSoundManager::kNoSound);
}

TEST_F(ZOSoundManagerTest, SoundsWhoseFilesAreMissingAreFetchedAndSitOutTheCycle)
{
    const std::string sections =
        R"("Playlist": [{"playlistId": "p", "soundIds": ["a", "b", "c"]}, {"playlistId": "q", "soundIds": ["x", "d", "e"]}])";
    // Two plays that leave only c in the bag (the draw is random: a few loads find one).
    for (int attempt = 0; attempt < 60; ++attempt) {
        load(sections);
        sounds.playPlaylist("p");
        sounds.playPlaylist("p");
        if (playlist("p").remaining == Strings{"c"}) break;
    }
    ASSERT_EQ(playlist("p").remaining, (Strings{"c"}));
    audio.take();

    // c's file is gone: it is queued for download, and a sound already played starts the next
    // cycle.
    FilesAndDefaults::files().erase("c.caf");
    ASSERT_NE(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
    const std::string first = played();
    ASSERT_TRUE(first == "a.caf" || first == "b.caf") << first;
    EXPECT_EQ(downloads, (Strings{"c.caf"}));
    Strings expected{"a", "b", "c"};
    expected.erase(std::find(expected.begin(), expected.end(), first.substr(0, 1)));
    EXPECT_EQ(playlist("p").remaining, expected);

    // x is never on the device: a play that picked it (and queued it) leaves it out of the bag
    // for the rest of the cycle, although d or e played (unless x alone was left: then the
    // played sound started a new cycle).
    int picked = 0;
    for (int i = 0; i < 30; ++i) {
        downloads.clear();
        const bool onlyX = playlist("q").remaining == Strings{"x"};
        ASSERT_NE(sounds.playPlaylist("q"), ZOSoundManager::kNoSound);
        const std::string file = played();
        EXPECT_TRUE(file == "d.caf" || file == "e.caf") << file;
        if (downloads.empty() || onlyX) continue;
        ++picked;
        EXPECT_EQ(downloads, (Strings{"x.caf"}));
        const Strings& bag = playlist("q").remaining;
        EXPECT_EQ(std::count(bag.begin(), bag.end(), "x"), 0);
    }
    EXPECT_GT(picked, 0);
}

TEST_F(ZOSoundManagerTest, APlaylistWithNoSoundOnTheDeviceUsesItsCycleUpAtOnce)
{
    viewtest::ContentErrors errors;
    load(R"("Playlist": [{"playlistId": "p", "soundIds": ["x"]}], "SFX": [{"event": "E", "playlistId": "p"}])");
    EXPECT_EQ(sounds.onEvent("E", "id"), ZOSoundManager::kNoSound);
    EXPECT_TRUE(playlist("p").remaining.empty());
    EXPECT_EQ(downloads, (Strings{"x.caf"}));
    EXPECT_EQ(errors.count("Missing Sound %s in Playlist %s"), 0);

    FilesAndDefaults::files().insert("x.caf");  // the download arrived
    EXPECT_NE(sounds.onEvent("E", "id"), ZOSoundManager::kNoSound);
    EXPECT_EQ(played(), "x.caf");
}

TEST_F(ZOSoundManagerTest, FrequencyWindowsCountOnlyPlaysAndStartAfreshAfterALoad)
{
    const std::string sections = R"("Frequency": [{"frequencyId": "twice", "count": 2, "duration": 10000}],
        "Playlist": [{"playlistId": "p", "soundIds": ["a"], "frequencyId": "twice"},
                     {"playlistId": "q", "soundIds": ["b"], "frequencyId": "twice"},
                     {"playlistId": "gone", "soundIds": ["x"], "frequencyId": "twice"}])";
    load(sections);
    EXPECT_NE(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
    EXPECT_NE(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
    EXPECT_EQ(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
    EXPECT_NE(sounds.playPlaylist("q"), ZOSoundManager::kNoSound);  // its own window
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sounds.playPlaylist("gone"), ZOSoundManager::kNoSound);
    FilesAndDefaults::files().insert("x.caf");
    EXPECT_NE(sounds.playPlaylist("gone"), ZOSoundManager::kNoSound) << "failed plays are not counted";

    now += 10001 * kMs;
    EXPECT_NE(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
    EXPECT_NE(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
    EXPECT_EQ(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
    load(sections);
    EXPECT_NE(sounds.playPlaylist("p"), ZOSoundManager::kNoSound);
}

TEST_F(ZOSoundManagerTest, CharacterSoundsUseTheSkinThenTheDefaultAndCutThePreviousOff)
{
    load(R"("Playlist": [{"playlistId": "gold", "soundIds": ["a"]}, {"playlistId": "plain", "soundIds": ["b"]},
                         {"playlistId": "act", "soundIds": ["c"]}, {"playlistId": "act2", "soundIds": ["d"]},
                         {"playlistId": "bye", "soundIds": ["e"]}],
            "CharSFX": [{"characterId": "kai", "TapIdle": "plain", "ActionEnded": "bye"},
                        {"characterId": "kai", "skinId": "gold", "TapIdle": "gold"},
                        {"characterId": "mo", "skinId": "gold", "TapIdle": "gold"}],
            "CharActionSFX": [{"skinId": "gold", "charActionId": "dance", "ActionBegan": "act"},
                              {"skinId": "gold", "charActionId": "dance", "ActionBegan": "act2"},
                              {"charActionId": "dance", "ActionBegan": "act2"}])");
    struct Case {
        const char* character;
        const char* event;
        const char* skin;
        const char* action;
        const char* file;
    };
    const Case cases[] = {
        {"kai", "TapIdle", "gold", "", "a.caf"},
        {"kai", "TapIdle", "", "", "b.caf"},
        {"kai", "TapIdle", "silver", "", "b.caf"},
        {"kai", "TapBusy", "gold", "", ""},  // the skin's entry holds no such event: no fallback
        {"mo", "TapIdle", "silver", "", ""},
        {"nobody", "TapIdle", "", "", ""},
        {"kai", "ActionBegan", "gold", "dance", "c.caf"},  // the first row of a skin and action wins
        {"kai", "ActionBegan", "", "dance", "d.caf"},
        {"kai", "TapIdle", "gold", "dance", "a.caf"},  // no action entry for the event: the character's
        {"kai", "ActionEnded", "", "dance", "e.caf"},  // no screen is open
    };
    for (const Case& c : cases) {
        sounds.playCharacterActionSound(c.character, c.event, c.skin, c.action);
        EXPECT_EQ(played(), c.file) << c.character << " " << c.event << " " << c.skin << " " << c.action;
    }

    // A new character sound stops the previous one; event sounds do not.
    load(R"("Playlist": [{"playlistId": "p", "soundIds": ["a", "b"]}, {"playlistId": "q", "soundIds": ["c", "d"]}],
            "CharSFX": [{"characterId": "kai", "TapIdle": "p"}], "SFX": [{"event": "E", "playlistId": "q"}])");
    const int32_t first = sounds.playCharacterSound("kai", "TapIdle", "");
    audio.take();
    const int32_t second = sounds.playCharacterSound("kai", "TapIdle", "");
    Strings calls = audio.take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "stop " + std::to_string(first));
    EXPECT_EQ(sounds.exclusiveHandle(), second);
    sounds.onEvent("E", "");
    sounds.onEvent("E", "");
    calls = audio.take();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("stop", 0) == 0; }),
              0);
}

TEST_F(ZOSoundManagerTest, MusicComesFromRegisteredTracksOnly)
{
    load(R"("Playlist": [{"playlistId": "BGM", "soundIds": ["a", "b"]}, {"playlistId": "battle", "soundIds": ["c"]},
                         {"playlistId": "boss", "soundIds": ["d"]}],
            "BGMusic": [{"playlistId": "BGM"}, {"playlistId": "boss"}, {"playlistId": "new"}],
            "SFX": [{"event": "Battle", "objectId": "arena", "playlistId": "battle"},
                    {"event": "Battle", "playlistId": "boss"}])");
    EXPECT_EQ(sounds.backgroundPlaylist().soundIds, (Strings{"a", "b"}));
    EXPECT_EQ(engine.musicTracks().count("a") + engine.musicTracks().count("d"), 2u);
    EXPECT_FALSE(engine.musicTracks().count("c"));
    ASSERT_NE(sounds.getPlaylist("new"), nullptr);  // added empty

    // A battle playlist whose sounds are not background music changes nothing audible.
    sounds.playMusicForEvent("Battle", "arena");
    EXPECT_TRUE(audio.take().empty());
    EXPECT_EQ(engine.musicName(), "c");
    sounds.playMusicForEvent("Battle", "cave");
    EXPECT_EQ(audio.take(), (Strings{"music /snd/d.caf"}));

    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        sounds.playBackgroundMusic();
        for (const std::string& call : audio.take()) heard.insert(call);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"music /snd/a.caf", "music /snd/b.caf"}));
    EXPECT_EQ(sounds.backgroundPlaylist().remaining.size(), 2u) << "the background list never shrinks";
    EXPECT_TRUE(sounds.isBackgroundMusicPlaying());
    sounds.stopBackgroundMusic();
    EXPECT_FALSE(sounds.isBackgroundMusicPlaying());

    // Muting stops the music; unmuting starts a background track; the same value does nothing.
    audio.take();
    sounds.setMusicMuted(true);
    EXPECT_EQ(audio.take(), (Strings{"stop music"}));
    sounds.setMusicMuted(true);
    EXPECT_TRUE(audio.take().empty());
    sounds.setMusicMuted(false);
    const Strings calls = audio.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back() == "music /snd/a.caf" || calls.back() == "music /snd/b.caf") << calls.back();
    sounds.setMusicMuted(false);
    EXPECT_TRUE(audio.take().empty());

    sounds.setSoundMuted(true);
    EXPECT_EQ(audio.effectsVolume, 0.0f);
    EXPECT_TRUE(env.defaults["muteSound"]);
}

TEST_F(ZOSoundManagerTest, TheLoadingStingerPlaysOnceAndNotWhileMusicIsMuted)
{
    FilesAndDefaults::files().insert("Mx_LoadingStinger_01.mp3");
    load("");
    sounds.playLoadingStinger("Mx_LoadingStinger_01.mp3");
    sounds.playLoadingStinger("Mx_LoadingStinger_01.mp3");
    EXPECT_EQ(audio.take(), (Strings{"play /snd/Mx_LoadingStinger_01.mp3"}));
    const int32_t handle = sounds.stingerHandle();
    sounds.stopLoadingStinger();
    sounds.stopLoadingStinger();
    EXPECT_EQ(audio.take(), (Strings{"stop " + std::to_string(handle)}));
    EXPECT_EQ(sounds.stingerHandle(), ZOSoundManager::kNoSound);

    env.defaults["muteMusic"] = true;
    sounds.playLoadingStinger("Mx_LoadingStinger_01.mp3");
    EXPECT_TRUE(audio.take().empty());
}

TEST_F(ZOSoundManagerTest, FilesForEventsAndCharacters)
{
    load(R"("Playlist": [{"playlistId": "battle", "soundIds": ["c", "x"]}, {"playlistId": "gold", "soundIds": ["a", "b", "x"]},
                         {"playlistId": "plain", "soundIds": ["d"]}],
            "SFX": [{"event": "Battle", "playlistId": "battle"}],
            "CharSFX": [{"characterId": "kai", "TapIdle": "plain"},
                        {"characterId": "kai", "skinId": "gold", "TapIdle": "gold"}])");
    std::set<std::string> files;
    sounds.collectEventFiles("Battle", "arena", files);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(*files.begin() == "c.caf" || *files.begin() == "x.caf") << *files.begin();
    EXPECT_TRUE(sounds.getEventFiles("", "arena").empty());
    EXPECT_TRUE(sounds.getEventFiles("Nothing", "arena").empty());

    EXPECT_EQ(sounds.getCharacterSoundFiles("kai", "TapIdle", "gold"), (std::set<std::string>{"a.caf", "b.caf", "x.caf"}));
    EXPECT_EQ(sounds.getCharacterSoundFiles("kai", "TapIdle", ""), (std::set<std::string>{"d.caf"}));
    EXPECT_EQ(sounds.getCharacterSoundFiles("kai", "TapIdle", "silver"), (std::set<std::string>{"d.caf"}));
    EXPECT_TRUE(sounds.getCharacterSoundFiles("kai", "TapBusy", "gold").empty());
    EXPECT_TRUE(sounds.getCharacterSoundFiles("mo", "TapIdle", "").empty());
}

TEST_F(ZOSoundManagerTest, FeaturedModalsCloseWithOneIdAndSoundOnceAfterReloads)
{
    const std::string sections = R"("Playlist": [{"playlistId": "p", "soundIds": ["a"]}],
        "SFX": [{"event": "ModalClosed", "objectId": "FeaturedModal", "playlistId": "p"}])";
    load(sections);
    load(sections);
    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    nc.post(Vrn::ViewClosedNote{"featuredModalViewController"});
    EXPECT_EQ(audio.take(), (Strings{"play /snd/a.caf"}));
    nc.post(Vrn::ViewClosedNote{"ShopVC"});
    EXPECT_TRUE(audio.take().empty());
}

TEST(ZOSoundManagerServices, TheGameInterfaceHandsOutTheGameSoundManager)
{
    const Vrn::EngineServices saved = Vrn::engineServices();
    ZOSoundManager::registerServices();
    ASSERT_TRUE(Vrn::engineServices().soundInterface);
    EXPECT_EQ(Vrn::engineServices().soundInterface(), &ZOSoundManager::instance());
    Vrn::engineServices() = saved;
}

}  // namespace
