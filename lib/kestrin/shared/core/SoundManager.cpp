#include "core/SoundManager.h"

#include <algorithm>

#include "audio/SimpleAudioEngine.h"
#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "core/ServicePlatform.h"
#include "core/SoundNotes.h"

namespace Vrn {

namespace {

constexpr const char* kMuteMusic = "muteMusic";
constexpr const char* kMuteSound = "muteSound";

using Hook = Notif::NC<Notif::Generic>::TypeHookCallback;
Notif::NC<Notif::Generic>& centre() { return Notif::NC<Notif::Generic>::instance(); }

// The objects of a configuration section, in order.
template <class F>
void forEachObject(const JsonArray& section, F&& f)
{
    for (std::size_t i = 0; i < section.getSize(); ++i)
        if (section.getType(i) == JsonValueType::Object) f(section.getMap(i));
}

}  // namespace

SoundManager* SoundManager::getInstance()
{
    static SoundManager* manager = [] {
        static SoundManager instance(sgaudio::SimpleAudioEngine::getInstance());
        instance.m_endsFacade = true;
        return &instance;
    }();
    return manager;
}

SoundManager::SoundManager(sgaudio::SimpleAudioEngine* audio) : m_audio(audio)
{
    auto& nc = centre();
    nc.subscribe<PlayEffect>({&SoundManager::onPlayEffect, *this});
    nc.subscribe<StopEffect>({&SoundManager::onStopEffect, *this});
    nc.subscribe<PlayAmbient>({&SoundManager::onPlayAmbient, *this});
    nc.subscribe<PlayBackgroundFile>({&SoundManager::onPlayBackgroundFile, *this});
}

SoundManager::~SoundManager()
{
    m_lifetime.release();
    centre().unsubscribe(this);
    centre().removeTypeHooks(this);
    if (m_endsFacade) sgaudio::SimpleAudioEngine::end();
}

std::string SoundManager::filePath(const std::string& name)
{
    if (const auto lookup = Hooks::registry().fileFullPath) return lookup(name);
    return FileCacheManager::getInstance().getFullPath(name);
}

// --- loading steps ---

void SoundManager::addNeededFiles(std::set<std::string>&) {}

void SoundManager::addWantedFiles(std::set<std::string>& wanted)
{
    forEachObject(ConfigurationSet::getInstance().takeArray("SoundFX", true), [&](const JsonMap& fx) {
        const std::string& soundName = fx.getString("soundname");
        if (!soundName.empty() && fx.getBoolOr("wanted", true)) wanted.insert(effectFileName(soundName));
    });
}

void SoundManager::configReady()
{
    auto& config = ConfigurationSet::getInstance();
    forEachObject(config.getArray("SoundFX", true), [&](const JsonMap& fx) {
        const std::string& trigger = fx.getString("trigger");
        const std::string& soundName = fx.getString("soundname");
        if (!trigger.empty() && !soundName.empty()) registerEffect(trigger, soundName, fx.getBoolOr("loops", false));
    });
    forEachObject(config.takeArray("Ambient", true), [&](const JsonMap& ambient) {
        const std::string& trigger = ambient.getString("trigger");
        const std::string& soundName = ambient.getString("soundname");
        if (!trigger.empty() && !soundName.empty()) registerAmbient(trigger, soundName);
    });
    const JsonArray music = config.takeArray("SoundConfig", true);
    m_musicTracks.clear();
    forEachObject(music, [&](const JsonMap& track) {
        registerMusic(track.getString("trigger"), track.getString("name"), track.getString("backgroundSound"));
    });
    const JsonArray cache = config.takeArray("SoundEffectsCache", true);
    if (cache.getSize() > 0) {
        const JsonMap first = cache.getType(0) == JsonValueType::Object ? cache.getMap(0) : JsonMap();
        const JsonValueType type = first.getType("size");
        uint64_t size = 5;
        if (type == JsonValueType::Integer || type == JsonValueType::Float)
            size = uint64_t(std::max(0.0, first.getDoubleOr("size", 5.0)));
        setEffectsCacheSize(size);
    }
    applyMuteSettings();
}

void SoundManager::applyMuteSettings()
{
    setMusicMuted(isMusicMuted());
    setSoundMuted(isSoundMuted());
}

void SoundManager::pause() {}

void SoundManager::resume() {}

void SoundManager::setEffectsEnabled(bool enabled) { m_enabled = enabled; }

void SoundManager::resumeMusic() { m_audio->resumeBackgroundMusic(); }

// --- effects ---

std::string SoundManager::effectFileName(const std::string& name)
{
    std::size_t at = name.rfind(".sfx");
    if (at == std::string::npos) at = name.rfind(".caf");
    if (at == std::string::npos) return name;
    return name.substr(0, at) + ".caf";
}

void SoundManager::registerEffect(const std::string& trigger, const std::string& soundName, bool loops)
{
    addEffectConfig(trigger, soundName, loops);
    centre().addTypeHook({trigger}, Hook(&SoundManager::playEffectForTrigger, *this));
    if (loops) centre().addTypeHook({stopKey(trigger)}, Hook(&SoundManager::stopLoopedEffect, *this));
}

void SoundManager::addEffectConfig(const std::string& trigger, const std::string& soundName, bool loops)
{
    m_effects.emplace(trigger, EffectEntry{effectFileName(soundName), loops});
}

void SoundManager::playEffectForTrigger(const std::string& trigger)
{
    if (!m_enabled) return;
    const auto it = m_effects.find(trigger);
    if (it == m_effects.end()) return;
    const std::string path = filePath(it->second.file);
    if (path.empty()) return;
    cacheEffect(path);
    if (!it->second.loops) {
        m_audio->playEffect(path.c_str(), false, 1.0f, 0.0f, 1.0f);
        return;
    }
    // One loop per trigger: a loop still recorded is replaced, so its stop key always reaches
    // the loop that plays.
    const std::string key = stopKey(trigger);
    if (const auto old = m_loopIds.find(key); old != m_loopIds.end()) {
        m_audio->stopEffect(old->second);
        m_loopIds.erase(old);
    }
    m_loopIds.emplace(key, m_audio->playEffect(path.c_str(), true, 1.0f, 0.0f, 1.0f));
}

void SoundManager::stopLoopedEffect(const std::string& key)
{
    if (isSoundMuted()) return;
    const auto it = m_loopIds.find(key);
    if (it == m_loopIds.end()) return;
    m_audio->stopEffect(it->second);
    m_loopIds.erase(it);
}

uint32_t SoundManager::playEffectFile(const std::string& name)
{
    if (!m_enabled) return kInvalidEffectId;
    const std::string path = filePath(name);
    if (path.empty()) return kInvalidEffectId;
    cacheEffect(path);
    return m_audio->playEffect(path.c_str(), false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopEffect(uint32_t id) { m_audio->stopEffect(id); }

void SoundManager::cacheEffect(const std::string& path)
{
    if (const auto it = std::find(m_cache.begin(), m_cache.end(), path); it != m_cache.end()) {
        m_cache.splice(m_cache.begin(), m_cache, it);
        return;
    }
    // A capacity of 0 keeps only the effect just played.
    if (!m_cache.empty() && m_cache.size() >= m_cacheCapacity) unloadLast();
    m_cache.push_front(path);
}

void SoundManager::unloadLast()
{
    const std::string path = m_cache.back();
    m_cache.pop_back();
    m_audio->unloadEffect(path.c_str());
}

void SoundManager::setEffectsCacheSize(uint64_t size)
{
    if (size == m_cacheCapacity) return;
    m_cacheCapacity = size;
    while (m_cache.size() > size) unloadLast();
}

void SoundManager::unloadEffectFile(const std::string& path)
{
    if (const auto it = std::find(m_cache.begin(), m_cache.end(), path); it != m_cache.end()) m_cache.erase(it);
    m_audio->unloadEffect(path.c_str());
}

void SoundManager::unloadAllEffects()
{
    for (const auto& [trigger, entry] : m_effects) {
        const std::string path = filePath(entry.file);
        if (!path.empty()) unloadEffectFile(path);
    }
}

// --- ambient ---

void SoundManager::registerAmbient(const std::string& trigger, const std::string& soundName)
{
    m_ambients.emplace(trigger, soundName);
    centre().addTypeHook({trigger}, Hook(&SoundManager::playAmbient, *this));
}

void SoundManager::playAmbient(const std::string& trigger)
{
    if (!m_enabled) return;
    const auto it = m_ambients.find(trigger);
    if (it == m_ambients.end()) return;
    const std::string soundName = it->second;
    if (soundName == m_ambientName) return;
    const std::string path = filePath(soundName);
    if (path.empty()) return;
    stopAmbient();
    m_ambientId = int32_t(m_audio->playEffect(path.c_str(), true, 1.0f, 0.0f, 1.0f));
    m_ambientName = soundName;
}

void SoundManager::stopAmbient()
{
    if (m_ambientId > 0) m_audio->stopEffect(uint32_t(m_ambientId));
    m_ambientId = -1;
    m_ambientName.clear();
}

// --- music ---

void SoundManager::registerMusic(const std::string& trigger, const std::string& name, const std::string& file)
{
    if (file.empty() || name.empty()) return;
    m_musicTracks.emplace(name, file);
    VRN_ASSERT(!trigger.empty(), "Registered empty note name for %s", file.c_str());
    centre().addTypeHook({trigger}, Hook(&SoundManager::switchMusic, *this));
}

void SoundManager::switchMusic(const std::string& name)
{
    if (isMusicMuted() || name == m_musicName) return;
    m_musicName = name;
    playMusic();
}

void SoundManager::changeMusic(const std::string& name)
{
    if (isMusicMuted()) {
        m_musicName = name;
        return;
    }
    if (name == m_musicName) return;
    m_musicName = name;
    playMusic();
}

void SoundManager::setMusic(const std::string& name)
{
    m_musicName = name;
    if (!isMusicMuted()) playMusic();
}

void SoundManager::playMusic()
{
    if (m_musicName.empty()) return;
    const auto it = m_musicTracks.find(m_musicName);
    if (it == m_musicTracks.end()) return;
    const std::string path = filePath(it->second);
    if (path.empty()) return;  // an unknown file: the music that plays goes on
    m_audio->playBackgroundMusic(path.c_str(), true);
}

void SoundManager::stopMusic() { m_audio->stopBackgroundMusic(); }

bool SoundManager::isMusicPlaying() { return m_audio->isBackgroundMusicPlaying(); }

// --- settings ---

void SoundManager::setMusicMuted(bool muted)
{
    ServicePlatform::setUserDefaultBool(kMuteMusic, muted);
    ServicePlatform::synchronizeUserDefaults();
    if (muted)
        m_audio->stopBackgroundMusic();
    else
        playMusic();
}

bool SoundManager::isMusicMuted() { return ServicePlatform::getUserDefaultBool(kMuteMusic, false); }

void SoundManager::setSoundMuted(bool muted)
{
    ServicePlatform::setUserDefaultBool(kMuteSound, muted);
    ServicePlatform::synchronizeUserDefaults();
    m_audio->setEffectsVolume(muted ? 0.0f : m_effectsVolume);
}

bool SoundManager::isSoundMuted() { return ServicePlatform::getUserDefaultBool(kMuteSound, false); }

void SoundManager::setEffectsVolume(float volume)
{
    m_effectsVolume = volume;
    setSoundMuted(isSoundMuted());
}

float SoundManager::getEffectsVolume() { return m_audio->getEffectsVolume(); }

void SoundManager::setMusicVolume(float volume) { m_audio->setBackgroundMusicVolume(volume); }

float SoundManager::getMusicVolume() { return m_audio->getBackgroundMusicVolume(); }

// --- notes ---

void SoundManager::onPlayEffect(const PlayEffect& note) { playEffectForTrigger(note.m_name); }
void SoundManager::onStopEffect(const StopEffect& note) { stopLoopedEffect(note.m_name); }
void SoundManager::onPlayAmbient(const PlayAmbient& note) { playAmbient(note.m_name); }
void SoundManager::onPlayBackgroundFile(const PlayBackgroundFile& note) { switchMusic(note.m_name); }

}  // namespace Vrn
