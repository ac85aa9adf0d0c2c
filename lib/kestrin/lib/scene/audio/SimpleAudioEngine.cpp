#include "audio/SimpleAudioEngine.h"

#include <algorithm>
#include <new>
#include <string>

#include "audio/linux/AudioPlatform.h"
#include "audio/linux/SimpleAudioEngine_linux.h"

namespace sgaudio {

namespace {

SimpleAudioEngine* g_instance = nullptr;

// The full path of a file name, as the sound system wants it.
std::string fullPath(const char* filePath) { return sg::resolveAudioPath(filePath ? filePath : ""); }

sg::SimpleAudioEngine* platform() { return sg::SimpleAudioEngine::sharedEngine(); }

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!g_instance) g_instance = new (std::nothrow) SimpleAudioEngine();
    return g_instance;
}

void SimpleAudioEngine::end() {
    if (g_instance) {
        delete g_instance;
        g_instance = nullptr;
    }
    sg::SimpleAudioEngine::end();
}

SimpleAudioEngine::~SimpleAudioEngine() = default;

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath) { platform()->preloadBackgroundMusic(fullPath(filePath)); }
void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop) {
    platform()->playBackgroundMusic(fullPath(filePath), loop);
}
void SimpleAudioEngine::stopBackgroundMusic() { platform()->stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { platform()->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { platform()->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { platform()->rewindBackgroundMusic(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return platform()->willPlayBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return platform()->isBackgroundMusicPlaying(); }
float SimpleAudioEngine::getBackgroundMusicVolume() { return platform()->backgroundMusicVolume(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    platform()->setBackgroundMusicVolume(std::clamp(volume, 0.0f, 1.0f));
}
float SimpleAudioEngine::getEffectsVolume() { return platform()->effectsVolume(); }
void SimpleAudioEngine::setEffectsVolume(float volume) { platform()->setEffectsVolume(std::clamp(volume, 0.0f, 1.0f)); }

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float pitch, float pan, float gain) {
    return platform()->playEffect(fullPath(filePath), loop, pitch, pan, gain);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) { platform()->pauseEffect(soundId); }
void SimpleAudioEngine::pauseAllEffects() { platform()->pauseAllEffects(); }
void SimpleAudioEngine::resumeEffect(unsigned int soundId) { platform()->resumeEffect(soundId); }
void SimpleAudioEngine::resumeAllEffects() { platform()->resumeAllEffects(); }
void SimpleAudioEngine::stopEffect(unsigned int soundId) { platform()->stopEffect(soundId); }
void SimpleAudioEngine::stopAllEffects() { platform()->stopAllEffects(); }
void SimpleAudioEngine::preloadEffect(const char* filePath) { platform()->preloadEffect(fullPath(filePath)); }
void SimpleAudioEngine::unloadEffect(const char* filePath) { platform()->unloadEffect(fullPath(filePath)); }

}  // namespace sgaudio
