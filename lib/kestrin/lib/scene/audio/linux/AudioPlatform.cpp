#include "audio/linux/AudioPlatform.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "audio/linux/AudioPlayer.h"
#include "common/PlatformIO.h"
#include "platform/FileUtils.h"

namespace sg {

namespace {

struct Observation {
    const void* observer;
    std::string name;
    std::shared_ptr<AudioNotificationCenter::Handler> handler;
};

// Never destroyed: observers leave from destructors of other process-wide objects at exit.
std::mutex& centerMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::vector<Observation>& observations() {
    static auto* list = new std::vector<Observation>;
    return *list;
}

std::mutex& queueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::thread>& queueThreads() {
    static std::vector<std::thread> threads;
    return threads;
}

std::string& deviceName() {
    static std::string name;
    return name;
}

}  // namespace

AudioNotificationCenter& AudioNotificationCenter::defaultCenter() {
    static AudioNotificationCenter center;
    return center;
}

void AudioNotificationCenter::addObserver(const void* observer, const std::string& name, Handler handler) {
    if (!handler) return;
    std::lock_guard lock(centerMutex());
    observations().push_back({observer, name, std::make_shared<Handler>(std::move(handler))});
}

void AudioNotificationCenter::removeObserver(const void* observer) {
    std::lock_guard lock(centerMutex());
    std::erase_if(observations(), [&](const Observation& o) { return o.observer == observer; });
}

void AudioNotificationCenter::removeObserver(const void* observer, const std::string& name) {
    std::lock_guard lock(centerMutex());
    std::erase_if(observations(), [&](const Observation& o) { return o.observer == observer && o.name == name; });
}

void AudioNotificationCenter::post(const std::string& name, const ValueMap& userInfo) {
    std::vector<std::shared_ptr<Handler>> handlers;
    {
        std::lock_guard lock(centerMutex());
        for (const Observation& o : observations())
            if (o.name == name) handlers.push_back(o.handler);
    }
    const AudioNotification notification{name, userInfo};
    for (const auto& handler : handlers) (*handler)(notification);
}

std::size_t AudioNotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(centerMutex());
    std::size_t count = 0;
    for (const Observation& o : observations())
        if (o.name == name) ++count;
    return count;
}

void AudioOperationQueue::addOperation(std::function<void()> operation) {
    std::lock_guard lock(queueMutex());
    queueThreads().emplace_back(std::move(operation));
}

void AudioOperationQueue::waitUntilAllOperationsAreFinished() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(queueMutex());
        threads.swap(queueThreads());
    }
    for (std::thread& thread : threads)
        if (thread.joinable()) thread.join();
}

AudioSession& AudioSession::sharedInstance() {
    static AudioSession session;
    return session;
}

bool AudioSession::setCategory(const std::string& category) {
    category_ = category;
    return true;
}

bool AudioSession::setActive(bool active) {
    if (active) {
        ++activationAttempts_;
        if (refusals_ > 0) {
            --refusals_;
            return false;
        }
    }
    active_ = active;
    return true;
}

bool AudioSession::audioRoute(std::string& route) const {
    if (!routePresent_) return false;
    route = route_;
    return true;
}

void AudioSession::setAudioRoute(const std::string& route, bool present) {
    route_ = route;
    routePresent_ = present;
}

void AudioSession::beginInterruption() {
    AudioPlayer::deliverInterruption(true);
    if (delegate_) delegate_->beginInterruption();
    ValueMap info;
    info[AVAudioSessionInterruptionTypeKey] = Value(1);
    AudioNotificationCenter::defaultCenter().post(AVAudioSessionInterruptionNotification, info);
}

void AudioSession::endInterruption() {
    if (delegate_) delegate_->endInterruption();
    AudioPlayer::deliverInterruption(false);
    ValueMap info;
    info[AVAudioSessionInterruptionTypeKey] = Value(0);
    AudioNotificationCenter::defaultCenter().post(AVAudioSessionInterruptionNotification, info);
}

void AudioSession::sleepFor(double seconds) {
    if (sleeper_) {
        sleeper_(seconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void AudioSession::reset() {
    category_.clear();
    active_ = false;
    otherAudioPlaying_ = false;
    routePresent_ = true;
    route_ = "Speaker";
    refusals_ = 0;
    activationAttempts_ = 0;
    delegate_ = nullptr;
    sleeper_ = nullptr;
}

std::string bundlePathForResource(const std::string& name, const std::string& directory) {
    if (name.empty()) return {};
    std::filesystem::path path = Vrn::PlatformIO::getBundlePath();
    if (!directory.empty()) path /= directory;
    path /= name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    return path.string();
}

std::string resolveAudioPath(const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    FileUtils* files = FileUtils::getInstance();
    return files ? files->resolvePath(name) : std::string();
}

void setOpenALDeviceName(const std::string& name) { deviceName() = name; }

const std::string& openALDeviceName() { return deviceName(); }

}  // namespace sg
