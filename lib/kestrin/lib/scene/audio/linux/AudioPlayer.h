#pragma once
// Plays one music file on an OpenAL source of the current context: the desktop's stand-in for
// the phone's file player. The whole file is decoded once; the end of playback is noticed on the
// scheduler's frame tick.

#include <cstdint>
#include <string>

namespace sg {

class AudioPlayer;

class AudioPlayerDelegate {
public:
    virtual ~AudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AudioPlayer* player, bool successfully) {}
    virtual void audioPlayerBeginInterruption(AudioPlayer* player) {}
    virtual void audioPlayerEndInterruption(AudioPlayer* player) {}
};

class AudioPlayer {
public:
    // Decodes the file; ok is false (and the player plays nothing) when it cannot be read.
    AudioPlayer(const std::string& path, bool& ok);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Hands the decoded sound to OpenAL; false without a current context.
    bool prepareToPlay();
    bool play();
    void pause();
    // Stops; the position is kept for the next play.
    void stop();
    bool isPlaying() const { return playing_; }

    double currentTime() const;
    void setCurrentTime(double seconds);
    double duration() const;

    void setVolume(float volume);
    float volume() const { return volume_; }
    // -1 repeats for ever, n plays n + 1 times.
    void setNumberOfLoops(long loops);
    long numberOfLoops() const { return loops_; }

    void setDelegate(AudioPlayerDelegate* delegate) { delegate_ = delegate; }
    AudioPlayerDelegate* delegate() const { return delegate_; }

    // Notices the end of playback (run every frame while playing).
    void update();

    // The session tells the playing players about an interruption.
    static void deliverInterruption(bool began);

private:
    void startWatching();
    void stopWatching();
    int sourceState() const;

    std::string path_;
    uint8_t* data_ = nullptr;
    int size_ = 0;
    int format_ = 0;
    int sampleRate_ = 0;
    uint32_t buffer_ = 0;
    uint32_t source_ = 0;
    bool prepared_ = false;
    bool playing_ = false;
    bool interrupted_ = false;
    bool watching_ = false;
    float volume_ = 1.0f;
    long loops_ = 0;
    long loopsLeft_ = 0;
    double position_ = 0.0;
    AudioPlayerDelegate* delegate_ = nullptr;
};

}  // namespace sg
