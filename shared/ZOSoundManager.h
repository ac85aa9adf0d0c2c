#pragma once
// The game's sound manager: turns named game events into sounds. Configuration maps an event
// and an object id to a playlist; the manager draws one sound of the playlist from its shuffle
// bag and plays it through the engine's sound manager, within the playlist's play-frequency
// limit. The same tables give character and character-action sounds, event music, the campus's
// background music, the loading stinger and the sound files a screen or battle needs first.
// Owns the seven configuration tables, the frequency limiter and its view-note subscriptions;
// the engine's sound manager is not owned. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ZOPlaylist.h"
#include "ZOSound.h"
#include "ZOSoundFrequencyLimiter.h"
#include "common/Lifetime.h"
#include "core/SoundManager.h"

namespace Vrn {

struct ViewChangedNote;
struct ViewClosedNote;

class ZOSoundManager : public SoundManagerInterface {
public:
    // Effect handles of the audio engine; kNoSound when nothing played.
    static constexpr int32_t kNoSound = -1;
    // Queues the download of a sound file that is not on the device.
    using DownloadRequester = std::function<void(const std::string& filename)>;

    // The process-wide manager over the engine's sound manager, made on first use.
    static ZOSoundManager& instance();
    // Makes the process-wide manager the music interface the game interface hands out, and fills
    // the engine's sound entries with the engine's sound manager beneath it. Once per process.
    static void registerServices();

    explicit ZOSoundManager(SoundManager& engine);
    ~ZOSoundManager();
    ZOSoundManager(const ZOSoundManager&) = delete;
    ZOSoundManager& operator=(const ZOSoundManager&) = delete;

    const Lifetime& lifetime() const { return m_lifetime; }

    // Configuration: "Frequency", "Sounds", "Playlist", "CharSFX", "CharActionSFX", "SFX" and
    // "BGMusic", read in that order (the game's configuration step); then the view notes.
    void loadConfig();

    // Events: an event name with its ids; the first configured key ends the search.
    int32_t onEvent(const std::string& event, const std::string& id, const std::string& extraId = {});
    int32_t handleEvent(const std::string& event, const std::vector<std::string>& ids);
    int32_t playPlaylist(const std::string& playlistId);
    int32_t playSound(const std::string& soundId);
    int32_t playSoundFile(const std::string& filename);
    void stopSound(int32_t handle);
    // The next sound of a playlist's shuffle bag (empty when nothing could be picked).
    std::string chooseSoundFromPlaylist(const std::string& playlistId);

    // Characters: a new character sound cuts the previous one off.
    int32_t playCharacterSound(const std::string& characterId, const std::string& event, const std::string& skinId);
    int32_t playCharacterActionSound(const std::string& characterId, const std::string& event,
                                     const std::string& skinId, const std::string& charActionId);

    // Music.
    void playMusicForEvent(const std::string& event, const std::string& id);
    void playBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void playMusic() override { playBackgroundMusic(); }
    void stopMusic() override { stopBackgroundMusic(); }

    // The loading stinger, on the effect channel but governed by the music mute.
    void playLoadingStinger(const std::string& filename);
    void stopLoadingStinger();

    // Mute switches of the settings screen.
    void setMusicMuted(bool muted);
    void setSoundMuted(bool muted);

    // Files to fetch before a screen or battle starts.
    std::set<std::string> getEventFiles(const std::string& event, const std::string& id);
    void collectEventFiles(const std::string& event, const std::string& id, std::set<std::string>& files);
    std::set<std::string> getCharacterSoundFiles(const std::string& characterId, const std::string& event,
                                                 const std::string& skinId);

    // Read access to the tables; an absent sound reads as an empty record.
    const ZOPlaylist* getPlaylist(const std::string& playlistId) const;
    ZOSound getSound(const std::string& soundId) const;
    const ZOPlaylist& backgroundPlaylist() const { return m_background; }

    // State, for diagnostics and tests.
    ZOSoundFrequencyLimiter& limiter() { return *m_limiter; }
    int32_t stingerHandle() const { return m_stingerHandle; }
    int32_t exclusiveHandle() const { return m_exclusiveHandle; }
    void setDownloadRequester(DownloadRequester requester);

private:
    using EventPlaylists = std::map<std::string, std::string>;  // event name -> playlistId

    void readSounds();
    void readPlaylists();
    void readCharacters();
    void readCharacterActions();
    void readEvents();
    void readBackgroundMusic();
    void subscribeToViewNotes();
    void onViewChanged(const ViewChangedNote& note);
    void onViewClosed(const ViewClosedNote& note);

    static bool isEventAllowed(const std::string& event);
    int32_t playExclusivePlaylist(const std::string& playlistId);
    // The event's playlist for the id, then for the empty id (when the id is not empty).
    std::vector<std::string> eventPlaylists(const std::string& event, const std::string& id) const;
    std::string pathOfSound(const std::string& soundId, const std::string& playlistId);

    Lifetime m_lifetime;
    SoundManager& m_engine;
    ZOPlaylist m_background;
    std::map<std::string, std::map<std::string, EventPlaylists>> m_characters;
    std::map<std::string, std::map<std::string, EventPlaylists>> m_characterActions;
    std::map<std::string, std::string> m_events;
    std::map<std::string, ZOSound> m_sounds;
    std::map<std::string, ZOPlaylist> m_playlists;
    std::unique_ptr<ZOSoundFrequencyLimiter> m_limiter;
    int32_t m_stingerHandle = kNoSound;
    int32_t m_exclusiveHandle = kNoSound;
    DownloadRequester m_requestDownload;
};

}  // namespace Vrn
