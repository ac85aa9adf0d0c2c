#pragma once
// Per-frame updates ordered by priority, interval timers grouped by target, and the queue of
// functions other threads hand to the main thread. The director ticks it once per drawn frame.

#include <climits>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace sg {

class Scheduler;
struct RefArray;

using SchedulerFunc = std::function<void(float)>;
using SEL_SCHEDULE = void (Ref::*)(float);

// The priority of the action manager's update: before every other.
inline constexpr int kSchedulerPrioritySystem = INT_MIN;
// The repeat count that never ends.
inline constexpr uint32_t kRepeatForever = 4294967294u;

class Timer : public Ref {
public:
    // Counts the frame time; fires when due (at most once per frame).
    void advance(float dt);

    virtual void fire(float dt) = 0;
    virtual void unscheduleSelf() = 0;

    float getInterval() const { return interval_; }
    void setInterval(float interval) { interval_ = interval; }
    float getElapsed() const { return elapsed_; }
    uint32_t getRepeat() const { return repeat_; }
    float getDelay() const { return delay_; }
    uint32_t getTimesExecuted() const { return timesExecuted_; }
    bool runsForever() const { return runsForever_; }

protected:
    Timer(Scheduler* scheduler, float interval, uint32_t repeat, float delay);

    Scheduler* scheduler_;
    float elapsed_ = -1.0f;
    bool runsForever_ = false;
    bool useDelay_ = false;
    uint32_t timesExecuted_ = 0;
    uint32_t repeat_ = 0;
    float delay_ = 0.0f;
    float interval_ = 0.0f;
};

// Calls a member function of a Ref target.
class TimerTargetSelector : public Timer {
public:
    TimerTargetSelector(Scheduler* scheduler, SEL_SCHEDULE method, Ref* target, float interval, uint32_t repeat,
                        float delay);
    void fire(float dt) override;
    void unscheduleSelf() override;

    SEL_SCHEDULE getMethod() const { return method_; }
    Ref* getTarget() const { return target_; }

private:
    Ref* target_;
    SEL_SCHEDULE method_;
};

// Calls a function, known to the scheduler by a key.
class TimerTargetCallback : public Timer {
public:
    TimerTargetCallback(Scheduler* scheduler, SchedulerFunc callback, void* target, const std::string& key,
                        float interval, uint32_t repeat, float delay);
    void fire(float dt) override;
    void unscheduleSelf() override;

    const std::string& getKey() const { return key_; }
    void* getTarget() const { return target_; }

private:
    void* target_;
    SchedulerFunc callback_;
    std::string key_;
};

class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    // Multiplies the frame time of every tick.
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Calls target->update(dt) every frame.
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        addPerFrameEntry([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void addPerFrameEntry(const SchedulerFunc& callback, void* target, int priority, bool paused);
    void stopUpdate(void* target);

    void scheduleCallback(const SchedulerFunc& callback, void* target, float interval, uint32_t repeat,
                          float delay, bool paused, const std::string& key);
    void scheduleCallback(const SchedulerFunc& callback, void* target, float interval, bool paused,
                          const std::string& key);
    void scheduleMethod(SEL_SCHEDULE method, Ref* target, float interval, uint32_t repeat, float delay,
                        bool paused);
    void scheduleMethod(SEL_SCHEDULE method, Ref* target, float interval, bool paused);

    void unscheduleCallback(const std::string& key, void* target);
    void unscheduleMethod(SEL_SCHEDULE method, Ref* target);
    bool isCallbackScheduled(const std::string& key, void* target) const;
    // Removes every timer and the per-frame update of the target.
    void unscheduleTarget(void* target);

    void suspendTarget(void* target);
    void continueTarget(void* target);

    // Any thread: the function runs on the main thread at the end of a later tick.
    void queueOnMainThread(const std::function<void()>& function);

    // One frame's step, main thread only.
    void tick(float dt);

    float getAccumulatedTime() const { return accumulatedTime_; }

private:
    struct PerFrameEntry {
        SchedulerFunc callback;
        void* target;
        int priority;
        bool paused;
        bool markedForDeletion;
    };
    using EntryList = std::list<PerFrameEntry>;
    struct PerFrameRecord {
        EntryList* list;
        EntryList::iterator entry;
    };
    struct TimerRecord {
        RefArray* timers = nullptr;
        void* target = nullptr;
        int32_t timerIndex = 0;
        Timer* currentTimer = nullptr;
        bool currentTimerSalvaged = false;
        bool paused = false;
    };
    // Timer records in the order their targets were added.
    using TimerRecordList = std::list<TimerRecord>;

    void appendEntry(EntryList& list, const SchedulerFunc& callback, void* target, int priority, bool paused);
    void insertByPriority(EntryList& list, const SchedulerFunc& callback, void* target, int priority,
                          bool paused);
    void removePerFrameEntry(void* target);
    TimerRecord* findTimerRecord(void* target);
    const TimerRecord* findTimerRecord(void* target) const;
    TimerRecord& timerRecordFor(void* target, bool paused);
    void removeTimerAt(TimerRecord& record, int64_t index);
    void freeTimerRecord(void* target);

    float timeScale_ = 1.0f;
    EntryList negativeList_;
    EntryList zeroList_;
    EntryList positiveList_;
    std::unordered_map<void*, PerFrameRecord> perFrameIndex_;
    TimerRecordList timerRecords_;
    std::unordered_map<void*, TimerRecordList::iterator> timerIndex_;
    TimerRecord* currentRecord_ = nullptr;
    bool currentRecordSalvaged_ = false;
    bool updatesLocked_ = false;
    std::vector<std::function<void()>> mainThreadQueue_;
    std::mutex queueMutex_;
    float accumulatedTime_ = 0.0f;
};

}  // namespace sg
