#include "ZOSoundManager.h"

#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "core/EngineServices.h"
#include "view/FeaturedModal.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

namespace {

constexpr const char* kFeaturedModalName = "featuredModalViewController";
constexpr int32_t kSoundDownloadPriority = 3;

Notif::NC<Notif::Generic>& centre() { return Notif::NC<Notif::Generic>::instance(); }

std::string eventKey(const std::string& event, const std::string& id) { return event + "__" + id; }

// The rows of a section; a row that is not an object reads as an empty one unless skipped.
template <class F>
void forEachRow(const JsonArray& rows, bool skipNonObjects, F&& f)
{
    for (std::size_t i = 0; i < rows.getSize(); ++i) {
        const bool isObject = rows.getType(i) == JsonValueType::Object;
        if (!isObject && skipNonObjects) continue;
        f(isObject ? rows.getMap(i) : JsonMap());
    }
}

JsonArray takeSection(const char* name) { return ConfigurationSet::getInstance().takeArray(name, true); }

void removeOne(std::vector<std::string>& ids, const std::string& id)
{
    if (const auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
}

// Picks an element uniformly and removes it.
std::string takeRandom(std::vector<std::string>& candidates)
{
    const auto index = std::size_t(randomInt(0, int32_t(candidates.size()) - 1));
    std::string picked = std::move(candidates[index]);
    candidates.erase(candidates.begin() + std::ptrdiff_t(index));
    return picked;
}

}  // namespace

ZOSoundManager& ZOSoundManager::instance()
{
    // Lives until the process ends.
    static ZOSoundManager* manager = new ZOSoundManager(*SoundManager::getInstance());
    return *manager;
}

void ZOSoundManager::registerServices()
{
    EngineServices& services = engineServices();
    services.soundInterface = []() -> SoundManagerInterface* { return &instance(); };
    // The engine's sound manager under the game's: its sections in the services' configuration
    // step, its files with the needed and wanted ones, and the pause and resume switches.
    services.servicesConfigReady = [previous = services.servicesConfigReady] {
        if (previous) previous();
        SoundManager::getInstance()->configReady();
    };
    services.collectServiceFiles = [previous = services.collectServiceFiles](std::set<std::string>& needed,
                                                                              std::set<std::string>& wanted) {
        if (previous) previous(needed, wanted);
        SoundManager::getInstance()->addNeededFiles(needed);
        SoundManager::getInstance()->addWantedFiles(wanted);
    };
    services.setSoundEffectsEnabled = [](bool enabled) { SoundManager::getInstance()->setEffectsEnabled(enabled); };
    services.resumeMusic = [] { SoundManager::getInstance()->resumeMusic(); };
    services.unloadAllSoundEffects = [] { SoundManager::getInstance()->unloadAllEffects(); };
}

ZOSoundManager::ZOSoundManager(SoundManager& engine)
    : m_engine(engine), m_limiter(std::make_unique<ZOSoundFrequencyLimiter>())
{
    setDownloadRequester({});
}

ZOSoundManager::~ZOSoundManager()
{
    m_lifetime.release();
    centre().unsubscribe(this);
}

void ZOSoundManager::setDownloadRequester(DownloadRequester requester)
{
    if (!requester) {
        requester = [](const std::string& filename) {
            Download::enqueue(AssetDescriptor(filename, 0, 0), Download::Callback(), kSoundDownloadPriority);
        };
    }
    m_requestDownload = std::move(requester);
}

// --- configuration ---

void ZOSoundManager::loadConfig()
{
    m_limiter->load(takeSection("Frequency"));
    readSounds();
    readPlaylists();
    readCharacters();
    readCharacterActions();
    readEvents();
    readBackgroundMusic();
    subscribeToViewNotes();
}

void ZOSoundManager::readSounds()
{
    m_sounds.clear();
    forEachRow(takeSection("Sounds"), true, [&](const JsonMap& row) {
        ZOSound sound;
        sound.initFromJson(row);
        if (sound.filename.empty()) {
            VRN_CLOG("Missing filename for Sound: %s", sound.soundId.c_str());
            return;
        }
        m_engine.registerEffect("SFX_" + sound.soundId, sound.filename, false);
        m_sounds[sound.soundId] = std::move(sound);
    });
}

void ZOSoundManager::readPlaylists()
{
    m_playlists.clear();
    const auto isKnownSound = [this](const std::string& id) { return m_sounds.count(id) != 0; };
    forEachRow(takeSection("Playlist"), true, [&](const JsonMap& row) {
        ZOPlaylist playlist(isKnownSound);
        playlist.initFromJson(row);
        if (playlist.playlistId.empty()) return;
        m_limiter->assignPlaylist(row.getString("frequencyId"), playlist.playlistId);
        m_playlists[playlist.playlistId] = std::move(playlist);
    });
}

void ZOSoundManager::readCharacters()
{
    m_characters.clear();
    forEachRow(takeSection("CharSFX"), false, [&](const JsonMap& row) {
        EventPlaylists entry;
        for (const std::string& key : row.getKeys())
            if (key != "characterId") entry[key] = row.getString(key);
        m_characters[row.getString("characterId")][row.getString("skinId") + "__"] = std::move(entry);
    });
}

void ZOSoundManager::readCharacterActions()
{
    m_characterActions.clear();
    forEachRow(takeSection("CharActionSFX"), false, [&](const JsonMap& row) {
        EventPlaylists entry;
        for (const std::string& key : row.getKeys())
            if (key != "skinId" && key != "charActionId") entry[key] = row.getString(key);
        m_characterActions[row.getString("skinId")].emplace(row.getString("charActionId"), std::move(entry));
    });
}

void ZOSoundManager::readEvents()
{
    m_events.clear();
    forEachRow(takeSection("SFX"), false, [&](const JsonMap& row) {
        m_events[eventKey(row.getString("event"), row.getString("objectId"))] = row.getString("playlistId");
    });
}

void ZOSoundManager::readBackgroundMusic()
{
    forEachRow(takeSection("BGMusic"), false, [&](const JsonMap& row) {
        const std::string& id = row.getString("playlistId");
        auto [it, added] = m_playlists.try_emplace(id);
        if (added) it->second.playlistId = id;
        const ZOPlaylist& playlist = it->second;
        if (id == "BGM") m_background = playlist;
        for (const std::string& soundId : playlist.soundIds) {
            const auto sound = m_sounds.find(soundId);
            if (sound != m_sounds.end()) m_engine.registerMusic(soundId, soundId, sound->second.filename);
        }
    });
}

void ZOSoundManager::subscribeToViewNotes()
{
    // One subscription however often the configuration loads: a featured modal sounds once.
    auto& nc = centre();
    nc.unsubscribe(this);
    nc.subscribe<ViewChangedNote>({&ZOSoundManager::onViewChanged, *this});
    nc.subscribe<ViewClosedNote>({&ZOSoundManager::onViewClosed, *this});
}

void ZOSoundManager::onViewChanged(const ViewChangedNote&)
{
    const auto top = ViewControllerManager::getInstance().getTopViewController();
    if (!top || top->getName() != kFeaturedModalName) return;
    if (const auto* modal = dynamic_cast<const FeaturedModal*>(top.get())) onEvent("ModalOpened", modal->getModalId());
}

void ZOSoundManager::onViewClosed(const ViewClosedNote& note)
{
    if (note.m_name == kFeaturedModalName) onEvent("ModalClosed", "FeaturedModal");
}

// --- events ---

int32_t ZOSoundManager::onEvent(const std::string& event, const std::string& id, const std::string& extraId)
{
    return handleEvent(event, {id, extraId});
}

int32_t ZOSoundManager::handleEvent(const std::string& event, const std::vector<std::string>& ids)
{
    if (ids.empty()) return kNoSound;
    for (const std::string& id : ids) {
        // A configured entry ends the search whether or not it sounds.
        if (const auto it = m_events.find(eventKey(event, id)); it != m_events.end()) return playPlaylist(it->second);
    }
    if (!ids.back().empty()) {
        if (const auto it = m_events.find(eventKey(event, {})); it != m_events.end()) return playPlaylist(it->second);
    }
    return kNoSound;
}

int32_t ZOSoundManager::playPlaylist(const std::string& playlistId)
{
    if (!m_limiter->canPlay(playlistId)) return kNoSound;
    const std::string soundId = chooseSoundFromPlaylist(playlistId);
    const int32_t handle = playSound(soundId);
    if (handle != kNoSound) {
        auto [it, added] = m_playlists.try_emplace(playlistId);
        if (added) it->second.playlistId = playlistId;
        it->second.takeFromBag(soundId);
        m_limiter->recordPlay(playlistId);
    }
    return handle;
}

int32_t ZOSoundManager::playExclusivePlaylist(const std::string& playlistId)
{
    const int32_t handle = playPlaylist(playlistId);
    if (handle != kNoSound) {
        stopSound(m_exclusiveHandle);
        m_exclusiveHandle = handle;
    }
    return handle;
}

int32_t ZOSoundManager::playSound(const std::string& soundId)
{
    if (soundId.empty()) return kNoSound;
    const auto it = m_sounds.find(soundId);
    if (it == m_sounds.end()) return kNoSound;
    return playSoundFile(it->second.filename);
}

int32_t ZOSoundManager::playSoundFile(const std::string& filename)
{
    return int32_t(m_engine.playEffectFile(filename));
}

void ZOSoundManager::stopSound(int32_t handle)
{
    if (handle != kNoSound) m_engine.stopEffect(uint32_t(handle));
}

std::string ZOSoundManager::pathOfSound(const std::string& soundId, const std::string& playlistId)
{
    const auto sound = m_sounds.find(soundId);
    if (sound == m_sounds.end()) {
        VRN_CLOG("Missing Sound %s in Playlist %s", soundId.c_str(), playlistId.c_str());
        return {};
    }
    std::string path = SoundManager::filePath(sound->second.filename);
    if (path.empty()) m_requestDownload(sound->second.filename);
    return path;
}

std::string ZOSoundManager::chooseSoundFromPlaylist(const std::string& playlistId)
{
    if (playlistId.empty()) return {};
    const auto found = m_playlists.find(playlistId);
    if (found == m_playlists.end()) return {};
    ZOPlaylist& playlist = found->second;
    if (playlist.remaining.empty()) playlist.remaining = playlist.soundIds;

    // Sounds not yet played in this cycle; missing files are queued for download.
    std::vector<std::string> candidates = playlist.remaining;
    std::vector<std::string> tried;
    std::string result;
    std::string path;
    while (path.empty() && !candidates.empty()) {
        result = takeRandom(candidates);
        path = pathOfSound(result, playlistId);
        tried.push_back(result);
    }

    // Nothing left to play in this cycle: a sound already played starts the next one.
    bool chosenAgain = false;
    if (path.empty() && playlist.remaining.size() < playlist.soundIds.size()) {
        std::vector<std::string> played;
        for (const std::string& id : playlist.soundIds)
            if (std::find(playlist.remaining.begin(), playlist.remaining.end(), id) == playlist.remaining.end())
                played.push_back(id);
        while (!played.empty()) {
            result = takeRandom(played);
            const auto sound = m_sounds.find(result);
            if (sound != m_sounds.end() && !SoundManager::filePath(sound->second.filename).empty()) {
                playlist.remaining = playlist.soundIds;
                removeOne(playlist.remaining, result);
                chosenAgain = true;
                break;
            }
        }
    }
    // Sounds tried in vain sit out the rest of the cycle.
    if (!chosenAgain)
        for (const std::string& id : tried) removeOne(playlist.remaining, id);
    return result;
}

// --- characters ---

bool ZOSoundManager::isEventAllowed(const std::string& event)
{
    return event != "ActionEnded" || !ViewControllerManager::getInstance().getTopViewController();
}

int32_t ZOSoundManager::playCharacterSound(const std::string& characterId, const std::string& event,
                                           const std::string& skinId)
{
    if (!isEventAllowed(event)) return kNoSound;
    const auto character = m_characters.find(characterId);
    if (character == m_characters.end()) return kNoSound;
    std::vector<std::string> keys{skinId + "__"};
    if (!skinId.empty()) keys.push_back("__");
    for (const std::string& key : keys) {
        const auto entry = character->second.find(key);
        if (entry == character->second.end()) continue;
        const auto playlist = entry->second.find(event);
        return playExclusivePlaylist(playlist == entry->second.end() ? std::string() : playlist->second);
    }
    return kNoSound;
}

int32_t ZOSoundManager::playCharacterActionSound(const std::string& characterId, const std::string& event,
                                                 const std::string& skinId, const std::string& charActionId)
{
    if (!charActionId.empty()) {
        if (!isEventAllowed(event)) return kNoSound;
        if (const auto skin = m_characterActions.find(skinId); skin != m_characterActions.end()) {
            if (const auto action = skin->second.find(charActionId); action != skin->second.end()) {
                const auto playlist = action->second.find(event);
                if (playlist != action->second.end() && !playlist->second.empty())
                    return playExclusivePlaylist(playlist->second);
            }
        }
    }
    return playCharacterSound(characterId, event, skinId);
}

// --- music ---

std::vector<std::string> ZOSoundManager::eventPlaylists(const std::string& event, const std::string& id) const
{
    std::vector<std::string> found;
    std::vector<std::string> candidates{id};
    if (!id.empty()) candidates.emplace_back();
    for (const std::string& candidate : candidates)
        if (const auto it = m_events.find(eventKey(event, candidate)); it != m_events.end()) found.push_back(it->second);
    return found;
}

void ZOSoundManager::playMusicForEvent(const std::string& event, const std::string& id)
{
    if (event.empty()) {
        playBackgroundMusic();
        return;
    }
    for (const std::string& playlistId : eventPlaylists(event, id)) {
        const std::string soundId = chooseSoundFromPlaylist(playlistId);
        if (soundId.empty()) continue;
        m_engine.setMusic(soundId);
        return;
    }
}

void ZOSoundManager::playBackgroundMusic()
{
    const std::vector<std::string>& ids = m_background.remaining;
    m_engine.setMusic(ids.empty() ? std::string() : ids[std::size_t(randomInt(0, int32_t(ids.size()) - 1))]);
}

void ZOSoundManager::stopBackgroundMusic() { m_engine.stopMusic(); }

bool ZOSoundManager::isBackgroundMusicPlaying() { return m_engine.isMusicPlaying(); }

void ZOSoundManager::playLoadingStinger(const std::string& filename)
{
    if (m_engine.isMusicMuted() || m_stingerHandle != kNoSound) return;
    m_stingerHandle = playSoundFile(filename);
}

void ZOSoundManager::stopLoadingStinger()
{
    if (m_stingerHandle == kNoSound) return;
    stopSound(m_stingerHandle);
    m_stingerHandle = kNoSound;
}

void ZOSoundManager::setMusicMuted(bool muted)
{
    if (muted == m_engine.isMusicMuted()) return;
    m_engine.setMusicMuted(muted);
    if (!muted) playBackgroundMusic();
}

void ZOSoundManager::setSoundMuted(bool muted)
{
    if (muted != m_engine.isSoundMuted()) m_engine.setSoundMuted(muted);
}

// --- files ---

std::set<std::string> ZOSoundManager::getEventFiles(const std::string& event, const std::string& id)
{
    if (event.empty()) return {};
    for (const std::string& playlistId : eventPlaylists(event, id)) {
        const std::string soundId = chooseSoundFromPlaylist(playlistId);
        if (soundId.empty()) continue;
        const ZOSound sound = getSound(soundId);
        if (!sound.filename.empty()) return {sound.filename};
    }
    return {};
}

void ZOSoundManager::collectEventFiles(const std::string& event, const std::string& id, std::set<std::string>& files)
{
    files.merge(getEventFiles(event, id));
}

std::set<std::string> ZOSoundManager::getCharacterSoundFiles(const std::string& characterId, const std::string& event,
                                                             const std::string& skinId)
{
    const auto character = m_characters.find(characterId);
    if (character == m_characters.end()) return {};
    // The keys in the order the sound plays them: the skin's entry, then the default one.
    for (const std::string& key : {skinId + "__", std::string("__")}) {
        const auto entry = character->second.find(key);
        if (entry == character->second.end()) continue;
        std::set<std::string> files;
        const auto playlistId = entry->second.find(event);
        if (playlistId == entry->second.end()) return files;
        const ZOPlaylist* playlist = getPlaylist(playlistId->second);
        if (!playlist) return files;
        for (const std::string& soundId : playlist->soundIds)
            if (const auto sound = m_sounds.find(soundId); sound != m_sounds.end() && !sound->second.filename.empty())
                files.insert(sound->second.filename);
        return files;
    }
    return {};
}

const ZOPlaylist* ZOSoundManager::getPlaylist(const std::string& playlistId) const
{
    const auto it = m_playlists.find(playlistId);
    return it == m_playlists.end() ? nullptr : &it->second;
}

ZOSound ZOSoundManager::getSound(const std::string& soundId) const
{
    const auto it = m_sounds.find(soundId);
    return it == m_sounds.end() ? ZOSound() : it->second;
}

}  // namespace Vrn
