#pragma once
// The pieces of the phone's platform that the sound library leans on and Linux lacks: the
// default notification centre, operation queues, the audio session with its interruptions,
// and the application bundle lookup. Tests drive the session through the same calls.

#include <functional>
#include <string>

#include "base/Value.h"

namespace sg {

// A named notification with optional user info.
struct AudioNotification {
    std::string name;
    ValueMap userInfo;
};

// Delivers posted notifications at once, on the posting thread, to the observers of that name.
class AudioNotificationCenter {
public:
    using Handler = std::function<void(const AudioNotification&)>;

    static AudioNotificationCenter& defaultCenter();

    void addObserver(const void* observer, const std::string& name, Handler handler);
    // Removes every observation of the observer.
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const std::string& name);

    void post(const std::string& name, const ValueMap& userInfo = {});
    std::size_t observerCount(const std::string& name) const;
};

// Runs each added operation on a thread of its own.
namespace AudioOperationQueue {
void addOperation(std::function<void()> operation);
// Waits until every operation added so far has finished.
void waitUntilAllOperationsAreFinished();
}  // namespace AudioOperationQueue

// Session categories.
inline constexpr const char* AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline constexpr const char* AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";

// Posted at the start (type 1) and end (type 0) of an interruption.
inline constexpr const char* AVAudioSessionInterruptionNotification = "AVAudioSessionInterruptionNotification";
inline constexpr const char* AVAudioSessionInterruptionTypeKey = "AVAudioSessionInterruptionTypeKey";

class AudioSessionDelegate {
public:
    virtual ~AudioSessionDelegate() = default;
    virtual void beginInterruption() {}
    virtual void endInterruption() {}
};

// The process's audio session. Linux has none: this keeps the category and activity, and lets the
// desktop glue (or a test) report other audio, the output route and interruptions.
class AudioSession {
public:
    static AudioSession& sharedInstance();

    bool setCategory(const std::string& category);
    const std::string& category() const { return category_; }
    // Fails while activations are being refused (see refuseActivations).
    bool setActive(bool active);
    bool isActive() const { return active_; }
    void setDelegate(AudioSessionDelegate* delegate) { delegate_ = delegate; }
    AudioSessionDelegate* delegate() const { return delegate_; }

    // The other-audio-playing property.
    bool isOtherAudioPlaying() const { return otherAudioPlaying_; }
    void setOtherAudioPlaying(bool playing) { otherAudioPlaying_ = playing; }
    // The audio route; false when the property is absent.
    bool audioRoute(std::string& route) const;
    void setAudioRoute(const std::string& route, bool present = true);

    // The next count activations fail.
    void refuseActivations(int count) { refusals_ = count; }
    int activationAttempts() const { return activationAttempts_; }

    // Delivers an interruption to the delegate, to playing audio players and as a notification.
    void beginInterruption();
    void endInterruption();

    // How a retry waits; a test may replace it with a fake clock.
    void sleepFor(double seconds);
    void setSleepFunction(std::function<void(double)> sleeper) { sleeper_ = std::move(sleeper); }

    // Back to the state at start-up (for tests).
    void reset();

private:
    std::string category_;
    bool active_ = false;
    bool otherAudioPlaying_ = false;
    bool routePresent_ = true;
    std::string route_ = "Speaker";
    int refusals_ = 0;
    int activationAttempts_ = 0;
    AudioSessionDelegate* delegate_ = nullptr;
    std::function<void(double)> sleeper_;
};

// The application bundle: the path of a resource in a directory of the bundle, or empty when
// the bundle has no such file.
std::string bundlePathForResource(const std::string& name, const std::string& directory);

// Turns a file name into a full path: empty stays empty, an absolute name is kept, anything else
// is resolved by the file utilities (empty when not found).
std::string resolveAudioPath(const std::string& name);

// The OpenAL device the sound engine opens; empty for the default one.
void setOpenALDeviceName(const std::string& name);
const std::string& openALDeviceName();

}  // namespace sg
