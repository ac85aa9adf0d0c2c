#pragma once
// The one owner of the system's audio: the session category chosen by a mode, the sound engine,
// two long-audio channels (channel 0 is the background music), and the reactions to the
// application resigning and to session interruptions. Also the long audio source and the
// buffer manager that maps effect files to sound ids.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/SAAudioProtocols.h"
#include "audio/linux/AudioPlatform.h"
#include "audio/linux/AudioPlayer.h"
#include "base/Ref.h"

namespace sg {

class SASoundEngine;
class SALongAudioSource;

enum SAAudioManagerMode : int {
    kCDModeEffectsOnly = 0,
    kCDModeEffectsAndMusic = 1,
    kCDModeMusicUnlessOtherAudio = 2,
    kCDModeMediaPlayback = 3,
    kCDModePlayAndRecord = 4,
};

enum SAResignBehavior : int { kCDResignDoNothing = 0, kCDResignPauseAndResume = 1, kCDResignStop = 2 };

enum SAManagerState : int { kCDManagerUninitialised = 0, kCDManagerInitialising = 1, kCDManagerInitialised = 2 };

// Application notifications the manager can follow.
inline constexpr const char* UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

class SALongAudioSourceDelegate {
public:
    virtual ~SALongAudioSourceDelegate() = default;
    virtual void saAudioSourceDidFinishPlaying(SALongAudioSource* source) {}
    virtual void saAudioSourceFileDidChange(SALongAudioSource* source) {}
};

// One music file or long sound played through the file player.
class SALongAudioSource : public Ref, public AudioPlayerDelegate, public SAAudioInterruptProtocol {
public:
    SALongAudioSource();
    ~SALongAudioSource() override;

    void load(const std::string& filePath);
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    bool isPlaying() const;

    void setVolume(float volume);
    float volume() const { return volume_; }
    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    void setNumberOfLoops(long loops);
    long numberOfLoops() const { return numberOfLoops_; }
    SALongAudioSourceDelegate* delegate() const { return delegate_; }
    void setDelegate(SALongAudioSourceDelegate* delegate) { delegate_ = delegate; }
    bool backgroundMusic() const { return backgroundMusic_; }
    void setBackgroundMusic(bool backgroundMusic) { backgroundMusic_ = backgroundMusic; }
    bool paused() const { return paused_; }
    bool systemPaused() const { return systemPaused_; }
    void setSystemPaused(bool systemPaused) { systemPaused_ = systemPaused; }
    double systemPauseLocation() const { return systemPauseLocation_; }
    void setSystemPauseLocation(double seconds) { systemPauseLocation_ = seconds; }
    AudioPlayer* audioSourcePlayer() const { return audioSourcePlayer_; }
    const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }

    // Player callbacks.
    void audioPlayerDidFinishPlaying(AudioPlayer* player, bool successfully) override;
    void audioPlayerBeginInterruption(AudioPlayer* player) override;
    void audioPlayerEndInterruption(AudioPlayer* player) override;

private:
    AudioPlayer* audioSourcePlayer_ = nullptr;
    std::string audioSourceFilePath_;
    long numberOfLoops_ = 0;
    float volume_ = 1.0f;
    SALongAudioSourceDelegate* delegate_ = nullptr;
    bool mute_ = false;
    bool enabled_ = true;
    bool backgroundMusic_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    bool systemPaused_ = false;
    double systemPauseLocation_ = 0.0;
    int state_ = 0;
};

class SAAudioManager : public SALongAudioSourceDelegate, public SAAudioInterruptProtocol, public AudioSessionDelegate {
public:
    static SAAudioManager* sharedManager();
    static void configure(int mode);
    static void initAsynchronously(int mode);
    static int sharedManagerState();
    static void end();

    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(const std::string& category);
    bool isOtherAudioPlaying() const;
    bool isDeviceMuted() const;
    void setMode(int mode);

    SALongAudioSource* audioSourceForChannel(int channel);
    SALongAudioSource* audioSourceLoad(const std::string& filePath, int channel);

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicCompletionListener(std::function<void()> listener);

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

    void setResignBehavior(int resignBehavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationWillResignActive(const AudioNotification& notification);
    void applicationDidBecomeActive();
    void applicationDidBecomeActive(const AudioNotification& notification);
    void applicationWillTerminate(const AudioNotification& notification);
    void beginInterruption() override;
    void endInterruption() override;
    void audioSessionInterrupted();
    void audioSessionResumed();
    void badAlContextHandler();
    void saAudioSourceDidFinishPlaying(SALongAudioSource* source) override;

    SASoundEngine* soundEngine() const { return soundEngine_; }
    SALongAudioSource* backgroundMusic() const { return backgroundMusic_; }
    bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }
    const std::string& audioSessionCategory() const { return _audioSessionCategory; }
    int mode() const { return _mode; }
    int resignBehavior() const { return _resignBehavior; }
    bool audioSessionActive() const { return _audioSessionActive; }
    bool interrupted() const { return _interrupted; }

private:
    explicit SAAudioManager(int mode);
    ~SAAudioManager() override;

    SASoundEngine* soundEngine_ = nullptr;
    SALongAudioSource* backgroundMusic_ = nullptr;
    std::vector<SALongAudioSource*> audioSourceChannels;
    std::string _audioSessionCategory;
    int _mode = 0;
    std::function<void()> backgroundMusicCompletionListener;
    bool willPlayBackgroundMusic_ = false;
    bool _mute = false;
    bool _resigned = false;
    bool _interrupted = false;
    bool _audioSessionActive = false;
    bool enabled_ = true;
    bool _isObservingAppEvents = false;
    int _resignBehavior = kCDResignDoNothing;
};

// Maps effect file names to engine sound ids, reusing the ids of released files.
class SABufferManager {
public:
    explicit SABufferManager(SASoundEngine* soundEngine);
    // The file's sound id, loading it when create is set; -1 when absent or the load fails.
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    std::unordered_map<std::string, int> loadedBuffers;
    std::vector<int> freedBuffers;
    SASoundEngine* soundEngine;
    int nextBufferId = 0;
};

// Creates the shared manager on an operation-queue thread.
struct SAAsynchInitialiser {
    static void main();
};

}  // namespace sg
