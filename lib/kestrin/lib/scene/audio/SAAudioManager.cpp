#include "audio/SAAudioManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <mutex>

#include "audio/SASoundEngine.h"
#include "common/DLog.h"

namespace sg {

namespace {

std::recursive_mutex& classLock() {
    static std::recursive_mutex lock;
    return lock;
}

SAAudioManager* g_sharedManager = nullptr;
int g_configuredMode = kCDModeMusicUnlessOtherAudio;
bool g_configured = false;
std::atomic<int> g_managerState{kCDManagerUninitialised};

constexpr int kResumeRetries = 10;
constexpr double kResumeRetryDelay = 0.5;

}  // namespace

// ---------------------------------------------------------------------------------------------
// SALongAudioSource

SALongAudioSource::SALongAudioSource() = default;

SALongAudioSource::~SALongAudioSource() { delete audioSourcePlayer_; }

void SALongAudioSource::load(const std::string& filePath) {
    if (state_ == 1 && filePath == audioSourceFilePath_) {
        // The file already loaded: back to its start, the transport and the level left as they are.
        if (audioSourcePlayer_) audioSourcePlayer_->setCurrentTime(0.0);
    } else {
        if (state_ == 1) {
            delete audioSourcePlayer_;
            audioSourcePlayer_ = nullptr;
            audioSourceFilePath_.clear();
        }
        audioSourceFilePath_ = filePath;
        const std::string path = SAUtilities::fullPathFromRelativePath(filePath);
        bool ok = false;
        auto* player = new AudioPlayer(path, ok);
        if (ok) {
            audioSourcePlayer_ = player;
            audioSourcePlayer_->prepareToPlay();
            audioSourcePlayer_->setDelegate(this);
            if (delegate_) delegate_->saAudioSourceFileDidChange(this);
        } else {
            delete player;
        }
    }
    if (audioSourcePlayer_) {
        audioSourcePlayer_->setVolume(mute_ ? 0.0f : volume_);
        audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
    }
    state_ = 1;
}

void SALongAudioSource::play() {
    if (!enabled_) return;
    systemPaused_ = false;
    paused_ = false;
    stopped_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void SALongAudioSource::stop() {
    paused_ = false;
    stopped_ = true;
    if (audioSourcePlayer_) audioSourcePlayer_->stop();
}

void SALongAudioSource::pause() {
    paused_ = true;
    if (audioSourcePlayer_) audioSourcePlayer_->pause();
}

void SALongAudioSource::rewind() {
    paused_ = false;
    if (audioSourcePlayer_) {
        audioSourcePlayer_->setCurrentTime(0.0);
        audioSourcePlayer_->play();
    }
    stopped_ = false;
}

void SALongAudioSource::resume() {
    if (stopped_) return;
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

bool SALongAudioSource::isPlaying() const {
    if (state_ == 0 || !audioSourcePlayer_) return false;
    return audioSourcePlayer_->isPlaying();
}

void SALongAudioSource::setVolume(float volume) {
    volume_ = volume;
    if (audioSourcePlayer_ && !mute_) audioSourcePlayer_->setVolume(volume);
}

void SALongAudioSource::setMute(bool mute) {
    if (mute == mute_) return;
    if (audioSourcePlayer_) audioSourcePlayer_->setVolume(mute ? 0.0f : volume_);
    mute_ = mute;
}

void SALongAudioSource::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        // Switched off: paused at the start, silent until enabled and played again.
        pause();
        if (audioSourcePlayer_) audioSourcePlayer_->setCurrentTime(0.0);
    }
}

void SALongAudioSource::setNumberOfLoops(long loops) {
    if (audioSourcePlayer_) audioSourcePlayer_->setNumberOfLoops(loops);
    numberOfLoops_ = loops;
}

void SALongAudioSource::audioPlayerDidFinishPlaying(AudioPlayer*, bool) {
    if (delegate_) delegate_->saAudioSourceDidFinishPlaying(this);
}

void SALongAudioSource::audioPlayerBeginInterruption(AudioPlayer*) {}

void SALongAudioSource::audioPlayerEndInterruption(AudioPlayer* player) {
    if (backgroundMusic_ && !SAAudioManager::sharedManager()->willPlayBackgroundMusic()) return;
    if (player) player->play();
}

// ---------------------------------------------------------------------------------------------
// SAAudioManager: the shared instance

SAAudioManager* SAAudioManager::sharedManager() {
    std::lock_guard lock(classLock());
    if (!g_sharedManager) {
        const int mode = g_configured ? g_configuredMode : kCDModeMusicUnlessOtherAudio;
        new SAAudioManager(mode);
        g_managerState = kCDManagerInitialised;
        AudioNotificationCenter::defaultCenter().post(kCDN_AudioManagerInitialised);
    }
    return g_sharedManager;
}

void SAAudioManager::configure(int mode) {
    std::lock_guard lock(classLock());
    g_configuredMode = mode;
    g_configured = true;
}

void SAAudioManager::initAsynchronously(int mode) {
    std::lock_guard lock(classLock());
    if (g_managerState != kCDManagerUninitialised) return;
    g_managerState = kCDManagerInitialising;
    configure(mode);
    AudioOperationQueue::addOperation([] { SAAsynchInitialiser::main(); });
}

int SAAudioManager::sharedManagerState() { return g_managerState; }

void SAAudioManager::end() {
    std::lock_guard lock(classLock());
    delete g_sharedManager;
    g_sharedManager = nullptr;
}

void SAAsynchInitialiser::main() { SAAudioManager::sharedManager(); }

SAAudioManager::SAAudioManager(int mode) {
    if (g_sharedManager) {
        const std::string message = Vrn::Log::formatAssertion("Attempted to allocate a second instance of a singleton.",
                                                              "lib/kestrin/lib/scene/audio/ios/SAAudioManager", 318);
        Vrn::Log::raiseAssertion(message, "lib/kestrin/lib/scene/audio/ios/SAAudioManager", 318);
    }
    g_sharedManager = this;

    AudioSession::sharedInstance().setDelegate(this);
    _mode = mode;
    backgroundMusicCompletionListener = nullptr;
    _isObservingAppEvents = _mute = _resigned = _interrupted = _audioSessionActive = false;
    enabled_ = true;
    setMode(mode);

    soundEngine_ = new SASoundEngine();
    auto* music = new SALongAudioSource();
    music->setBackgroundMusic(true);
    auto* second = new SALongAudioSource();
    second->setBackgroundMusic(false);
    audioSourceChannels = {music, second};
    backgroundMusic_ = music;
    backgroundMusic_->setDelegate(this);

    AudioNotificationCenter::defaultCenter().addObserver(
        this, kCDN_BadAlContext, [this](const AudioNotification&) { badAlContextHandler(); });
}

SAAudioManager::~SAAudioManager() {
    stopBackgroundMusic();
    // The channels' players go while the engine's context still exists.
    for (SALongAudioSource* channel : audioSourceChannels) {
        channel->setDelegate(nullptr);
        channel->release();
    }
    audioSourceChannels.clear();
    backgroundMusic_ = nullptr;
    if (soundEngine_) soundEngine_->release();
    soundEngine_ = nullptr;
    AudioNotificationCenter::defaultCenter().removeObserver(this);
    audioSessionSetActive(false);
    if (AudioSession::sharedInstance().delegate() == this) AudioSession::sharedInstance().setDelegate(nullptr);
    if (g_sharedManager == this) g_sharedManager = nullptr;
    g_managerState = kCDManagerUninitialised;
}

// ---------------------------------------------------------------------------------------------
// Session and mode

bool SAAudioManager::audioSessionSetActive(bool active) {
    if (!AudioSession::sharedInstance().setActive(active)) return false;
    _audioSessionActive = active;
    return true;
}

bool SAAudioManager::audioSessionSetCategory(const std::string& category) {
    return AudioSession::sharedInstance().setCategory(category);
}

bool SAAudioManager::isOtherAudioPlaying() const { return AudioSession::sharedInstance().isOtherAudioPlaying(); }

bool SAAudioManager::isDeviceMuted() const {
    std::string route;
    return !AudioSession::sharedInstance().audioRoute(route) || route.empty();
}

void SAAudioManager::setMode(int mode) {
    _mode = mode;
    std::string category;
    switch (mode) {
    case kCDModeEffectsOnly:
        category = AVAudioSessionCategoryAmbient;
        willPlayBackgroundMusic_ = false;
        break;
    case kCDModeEffectsAndMusic:
        category = AVAudioSessionCategorySoloAmbient;
        willPlayBackgroundMusic_ = true;
        break;
    case kCDModeMediaPlayback:
        category = AVAudioSessionCategoryPlayback;
        willPlayBackgroundMusic_ = true;
        break;
    case kCDModePlayAndRecord:
        category = AVAudioSessionCategoryPlayAndRecord;
        willPlayBackgroundMusic_ = true;
        break;
    default:
        if (isOtherAudioPlaying()) {
            category = AVAudioSessionCategoryAmbient;
            willPlayBackgroundMusic_ = false;
        } else {
            category = AVAudioSessionCategorySoloAmbient;
            willPlayBackgroundMusic_ = true;
        }
        break;
    }
    _audioSessionCategory = category;
    audioSessionSetCategory(category);
}

// ---------------------------------------------------------------------------------------------
// Channels and background music

SALongAudioSource* SAAudioManager::audioSourceForChannel(int channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= audioSourceChannels.size()) return nullptr;
    return audioSourceChannels[static_cast<std::size_t>(channel)];
}

SALongAudioSource* SAAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
    SALongAudioSource* source = audioSourceForChannel(channel);
    if (source) source->load(filePath);
    return source;
}

void SAAudioManager::preloadBackgroundMusic(const std::string& filePath) { backgroundMusic_->load(filePath); }

void SAAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
    backgroundMusic_->load(filePath);
    backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
    if (willPlayBackgroundMusic_ && !_mute) backgroundMusic_->play();
}

void SAAudioManager::stopBackgroundMusic() {
    if (backgroundMusic_) backgroundMusic_->stop();
}

void SAAudioManager::pauseBackgroundMusic() { backgroundMusic_->pause(); }

void SAAudioManager::resumeBackgroundMusic() {
    if (!willPlayBackgroundMusic_ || _mute || !backgroundMusic_->paused()) return;
    backgroundMusic_->resume();
}

void SAAudioManager::rewindBackgroundMusic() { backgroundMusic_->rewind(); }

bool SAAudioManager::isBackgroundMusicPlaying() const { return backgroundMusic_->isPlaying(); }

void SAAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener) {
    backgroundMusicCompletionListener = std::move(listener);
}

void SAAudioManager::saAudioSourceDidFinishPlaying(SALongAudioSource*) {
    if (backgroundMusicCompletionListener) backgroundMusicCompletionListener();
}

void SAAudioManager::setMute(bool mute) {
    if (mute == _mute) return;
    _mute = mute;
    soundEngine_->setMute(mute);
    for (SALongAudioSource* channel : audioSourceChannels) channel->setMute(mute);
}

void SAAudioManager::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    soundEngine_->setEnabled(enabled);
    for (SALongAudioSource* channel : audioSourceChannels) channel->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Application events

void SAAudioManager::setResignBehavior(int resignBehavior, bool autoHandle) {
    if (autoHandle && !_isObservingAppEvents) {
        auto& center = AudioNotificationCenter::defaultCenter();
        center.addObserver(this, UIApplicationWillResignActiveNotification,
                           [this](const AudioNotification& n) { applicationWillResignActive(n); });
        center.addObserver(this, UIApplicationDidBecomeActiveNotification,
                           [this](const AudioNotification& n) { applicationDidBecomeActive(n); });
        center.addObserver(this, UIApplicationWillTerminateNotification,
                           [this](const AudioNotification& n) { applicationWillTerminate(n); });
        _isObservingAppEvents = true;
    }
    _resignBehavior = resignBehavior;
}

void SAAudioManager::applicationWillResignActive(const AudioNotification&) { applicationWillResignActive(); }

void SAAudioManager::applicationWillResignActive() {
    _resigned = true;
    audioSessionSetCategory(AVAudioSessionCategoryAmbient);
    switch (_resignBehavior) {
    case kCDResignStop:
        for (SALongAudioSource* channel : audioSourceChannels) channel->stop();
        break;
    case kCDResignPauseAndResume:
        for (SALongAudioSource* channel : audioSourceChannels) {
            if (channel->isPlaying()) {
                channel->setSystemPaused(true);
                channel->setSystemPauseLocation(channel->audioSourcePlayer()->currentTime());
                channel->stop();
            } else {
                channel->setSystemPaused(false);
            }
        }
        break;
    default:
        break;
    }
}

void SAAudioManager::applicationDidBecomeActive(const AudioNotification&) { applicationDidBecomeActive(); }

void SAAudioManager::applicationDidBecomeActive() {
    if (!_resigned) return;
    _resigned = false;
    setMode(_mode);
    if (_resignBehavior != kCDResignPauseAndResume || !willPlayBackgroundMusic_) return;
    for (SALongAudioSource* channel : audioSourceChannels) {
        if (!channel->systemPaused()) continue;
        channel->play();
        channel->setSystemPaused(false);
    }
}

void SAAudioManager::applicationWillTerminate(const AudioNotification&) { stopBackgroundMusic(); }

// ---------------------------------------------------------------------------------------------
// Interruptions

void SAAudioManager::beginInterruption() { audioSessionInterrupted(); }

void SAAudioManager::endInterruption() { audioSessionResumed(); }

void SAAudioManager::audioSessionInterrupted() {
    if (_interrupted) return;
    _interrupted = true;
    audioSessionSetActive(false);
    if (alcGetCurrentContext()) {
        alcMakeContextCurrent(nullptr);
        alGetError();
    }
}

void SAAudioManager::audioSessionResumed() {
    if (!_interrupted) return;
    _interrupted = false;
    for (int retry = 0; !audioSessionSetActive(true) && retry < kResumeRetries; ++retry)
        AudioSession::sharedInstance().sleepFor(kResumeRetryDelay);
    if (!alcGetCurrentContext() && soundEngine_ && soundEngine_->openALContext()) {
        alcMakeContextCurrent(static_cast<ALCcontext*>(soundEngine_->openALContext()));
        alGetError();
    }
}

void SAAudioManager::badAlContextHandler() {
    if (_interrupted && !alcGetCurrentContext()) audioSessionResumed();
}

// ---------------------------------------------------------------------------------------------
// SABufferManager

SABufferManager::SABufferManager(SASoundEngine* soundEngine) : soundEngine(soundEngine) { loadedBuffers.reserve(64); }

int SABufferManager::bufferForFile(const std::string& filePath, bool create) {
    if (auto it = loadedBuffers.find(filePath); it != loadedBuffers.end()) return it->second;
    if (!create) return -1;
    int soundId;
    if (!freedBuffers.empty()) {
        soundId = freedBuffers.back();
        freedBuffers.pop_back();
    } else {
        soundId = nextBufferId++;
    }
    if (soundEngine->loadBuffer(soundId, filePath)) {
        loadedBuffers[filePath] = soundId;
        return soundId;
    }
    freedBuffers.push_back(soundId);
    return -1;
}

void SABufferManager::releaseBufferForFile(const std::string& filePath) {
    const int soundId = bufferForFile(filePath, false);
    if (soundId == -1) return;
    soundEngine->unloadBuffer(soundId);
    loadedBuffers.erase(filePath);
    freedBuffers.push_back(soundId);
}

}  // namespace sg
