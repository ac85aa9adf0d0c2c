#include "audio/linux/SimpleAudioEngine_linux.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <mutex>

#include "audio/SAAudioManager.h"
#include "audio/SASoundEngine.h"
#include "audio/linux/AudioPlatform.h"
#include "common/DLog.h"

namespace sg {

namespace {

std::recursive_mutex& classLock() {
    static std::recursive_mutex lock;
    return lock;
}

SimpleAudioEngine* g_sharedEngine = nullptr;
SAAudioManager* g_manager = nullptr;
SASoundEngine* g_soundEngine = nullptr;
SABufferManager* g_bufferManager = nullptr;
void* g_contextSlot = nullptr;

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    std::lock_guard lock(classLock());
    if (!g_sharedEngine) new SimpleAudioEngine();
    return g_sharedEngine;
}

void SimpleAudioEngine::end() {
    std::lock_guard lock(classLock());
    g_manager = nullptr;
    SAAudioManager::end();
    delete g_bufferManager;
    g_bufferManager = nullptr;
    delete g_sharedEngine;
    g_sharedEngine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() {
    if (g_sharedEngine) {
        const std::string message =
            Vrn::Log::formatAssertion("Attempted to allocate a second instance of a singleton.",
                                      "lib/kestrin/lib/scene/audio/ios/SimpleAudioEngine_objc", 47);
        Vrn::Log::raiseAssertion(message, "lib/kestrin/lib/scene/audio/ios/SimpleAudioEngine_objc", 47);
    }
    g_sharedEngine = this;
    g_manager = SAAudioManager::sharedManager();
    g_manager->setResignBehavior(kCDResignPauseAndResume, true);
    g_soundEngine = g_manager->soundEngine();
    g_bufferManager = new SABufferManager(g_soundEngine);
    mute_ = false;
    enabled_ = true;
}

SimpleAudioEngine::~SimpleAudioEngine() {
    g_manager = nullptr;
    g_soundEngine = nullptr;
    g_bufferManager = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) { g_manager->preloadBackgroundMusic(filePath); }
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) { g_manager->playBackgroundMusic(filePath, true); }
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    g_manager->playBackgroundMusic(filePath, loop);
}
void SimpleAudioEngine::stopBackgroundMusic() { g_manager->stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { g_manager->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { g_manager->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { g_manager->rewindBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return g_manager->isBackgroundMusicPlaying(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return g_manager->willPlayBackgroundMusic(); }

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop) {
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain) {
    const int soundId = g_bufferManager->bufferForFile(filePath, true);
    if (soundId == -1) return kCDPlayRefused;
    return g_soundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) { g_soundEngine->stopSound(soundId); }
void SimpleAudioEngine::pauseEffect(unsigned int soundId) { g_soundEngine->pauseSound(soundId); }
void SimpleAudioEngine::resumeEffect(unsigned int soundId) { g_soundEngine->resumeSound(soundId); }
void SimpleAudioEngine::pauseAllEffects() { g_soundEngine->pauseAllSounds(); }
void SimpleAudioEngine::resumeAllEffects() { g_soundEngine->resumeAllSounds(); }
void SimpleAudioEngine::stopAllEffects() { g_soundEngine->stopAllSounds(); }
void SimpleAudioEngine::preloadEffect(const std::string& filePath) { g_bufferManager->bufferForFile(filePath, true); }
void SimpleAudioEngine::unloadEffect(const std::string& filePath) { g_bufferManager->releaseBufferForFile(filePath); }

SASoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
    const int soundId = g_bufferManager->bufferForFile(filePath, true);
    if (soundId == -1) return nullptr;
    return g_soundEngine->soundSourceForSound(soundId, 0);
}

float SimpleAudioEngine::backgroundMusicVolume() { return g_manager->backgroundMusic()->volume(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { g_manager->backgroundMusic()->setVolume(volume); }
float SimpleAudioEngine::effectsVolume() { return g_soundEngine->masterGain(); }
void SimpleAudioEngine::setEffectsVolume(float volume) { g_soundEngine->setMasterGain(volume); }

void SimpleAudioEngine::setMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    g_manager->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    g_manager->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------

AudioEngineSessionHandler::AudioEngineSessionHandler() {
    AudioNotificationCenter::defaultCenter().addObserver(
        this, AVAudioSessionInterruptionNotification,
        [this](const AudioNotification& notification) { handleInterruption(notification); });
}

AudioEngineSessionHandler::~AudioEngineSessionHandler() { AudioNotificationCenter::defaultCenter().removeObserver(this); }

void AudioEngineSessionHandler::handleInterruption(const AudioNotification& notification) {
    if (notification.name != AVAudioSessionInterruptionNotification) return;
    const auto it = notification.userInfo.find(AVAudioSessionInterruptionTypeKey);
    if (it == notification.userInfo.end()) return;
    const int type = it->second.toInt();
    if (type == 1) {
        alcMakeContextCurrent(nullptr);
    } else if (type == 0) {
        if (!AudioSession::sharedInstance().setActive(true)) {
            Vrn::Log::internalLog(Vrn::Log::Error, __FILE__, __LINE__, "Error setting audio session active! %d\n", -1);
        }
        alcMakeContextCurrent(static_cast<ALCcontext*>(g_contextSlot));
    }
}

void AudioEngineSessionHandler::setContextSlot(void* context) { g_contextSlot = context; }

void* AudioEngineSessionHandler::contextSlot() { return g_contextSlot; }

}  // namespace sg
