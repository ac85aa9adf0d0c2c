#include "base/Scheduler.h"

#include "base/RefArray.h"

namespace sg {

// ---- timers

Timer::Timer(Scheduler* scheduler, float interval, uint32_t repeat, float delay)
    : scheduler_(scheduler),
      runsForever_(repeat == kRepeatForever),
      useDelay_(delay > 0.0f),
      repeat_(repeat),
      delay_(delay),
      interval_(interval) {}

void Timer::advance(float dt) {
    if (elapsed_ == -1.0f) {
        // The first frame after scheduling only starts the clock.
        elapsed_ = 0.0f;
        timesExecuted_ = 0;
        return;
    }
    elapsed_ += dt;
    if (runsForever_ && !useDelay_) {
        if (elapsed_ >= interval_) {
            fire(elapsed_);
            elapsed_ = 0.0f;
        }
        return;
    }
    if (useDelay_) {
        if (elapsed_ >= delay_) {
            fire(elapsed_);
            elapsed_ -= delay_;
            ++timesExecuted_;
            useDelay_ = false;
        }
    } else if (elapsed_ >= interval_) {
        fire(elapsed_);
        elapsed_ = 0.0f;
        ++timesExecuted_;
    }
    if (!runsForever_ && timesExecuted_ > repeat_) unscheduleSelf();
}

TimerTargetSelector::TimerTargetSelector(Scheduler* scheduler, SEL_SCHEDULE method, Ref* target, float interval,
                                         uint32_t repeat, float delay)
    : Timer(scheduler, interval, repeat, delay), target_(target), method_(method) {}

void TimerTargetSelector::fire(float dt) {
    if (target_ && method_) (target_->*method_)(elapsed_);
}

void TimerTargetSelector::unscheduleSelf() { scheduler_->unscheduleMethod(method_, target_); }

TimerTargetCallback::TimerTargetCallback(Scheduler* scheduler, SchedulerFunc callback, void* target,
                                         const std::string& key, float interval, uint32_t repeat, float delay)
    : Timer(scheduler, interval, repeat, delay), target_(target), callback_(std::move(callback)), key_(key) {}

void TimerTargetCallback::fire(float dt) {
    if (callback_) callback_(elapsed_);
}

void TimerTargetCallback::unscheduleSelf() { scheduler_->unscheduleCallback(key_, target_); }

// ---- scheduler

Scheduler::Scheduler() { mainThreadQueue_.reserve(30); }

Scheduler::~Scheduler() {
    for (TimerRecord& record : timerRecords_) RefArray::destroy(&record.timers);
    timerRecords_.clear();
    timerIndex_.clear();
}

void Scheduler::appendEntry(EntryList& list, const SchedulerFunc& callback, void* target, int priority,
                            bool paused) {
    list.push_back(PerFrameEntry{callback, target, priority, paused, false});
    perFrameIndex_[target] = PerFrameRecord{&list, std::prev(list.end())};
}

void Scheduler::insertByPriority(EntryList& list, const SchedulerFunc& callback, void* target, int priority,
                                 bool paused) {
    auto it = list.begin();
    while (it != list.end() && it->priority <= priority) ++it;
    auto inserted = list.insert(it, PerFrameEntry{callback, target, priority, paused, false});
    perFrameIndex_[target] = PerFrameRecord{&list, inserted};
}

void Scheduler::addPerFrameEntry(const SchedulerFunc& callback, void* target, int priority, bool paused) {
    auto found = perFrameIndex_.find(target);
    if (found != perFrameIndex_.end()) {
        PerFrameEntry& entry = *found->second.entry;
        if (entry.priority == priority || updatesLocked_) {
            entry.markedForDeletion = false;
            entry.paused = paused;
            return;
        }
        stopUpdate(target);
    }
    if (priority == 0)
        appendEntry(zeroList_, callback, target, priority, paused);
    else if (priority < 0)
        insertByPriority(negativeList_, callback, target, priority, paused);
    else
        insertByPriority(positiveList_, callback, target, priority, paused);
}

void Scheduler::removePerFrameEntry(void* target) {
    auto found = perFrameIndex_.find(target);
    if (found == perFrameIndex_.end()) return;
    found->second.list->erase(found->second.entry);
    perFrameIndex_.erase(found);
}

void Scheduler::stopUpdate(void* target) {
    if (!target) return;
    auto found = perFrameIndex_.find(target);
    if (found == perFrameIndex_.end()) return;
    if (updatesLocked_)
        found->second.entry->markedForDeletion = true;
    else
        removePerFrameEntry(target);
}

Scheduler::TimerRecord* Scheduler::findTimerRecord(void* target) {
    auto found = timerIndex_.find(target);
    return found == timerIndex_.end() ? nullptr : &*found->second;
}

const Scheduler::TimerRecord* Scheduler::findTimerRecord(void* target) const {
    auto found = timerIndex_.find(target);
    return found == timerIndex_.end() ? nullptr : &*found->second;
}

Scheduler::TimerRecord& Scheduler::timerRecordFor(void* target, bool paused) {
    if (TimerRecord* record = findTimerRecord(target)) return *record;
    TimerRecord record;
    record.timers = RefArray::make(10);
    record.target = target;
    record.paused = paused;
    timerRecords_.push_back(record);
    timerIndex_[target] = std::prev(timerRecords_.end());
    return timerRecords_.back();
}

void Scheduler::freeTimerRecord(void* target) {
    auto found = timerIndex_.find(target);
    if (found == timerIndex_.end()) return;
    RefArray::destroy(&found->second->timers);
    timerRecords_.erase(found->second);
    timerIndex_.erase(found);
}

void Scheduler::scheduleCallback(const SchedulerFunc& callback, void* target, float interval, uint32_t repeat,
                                 float delay, bool paused, const std::string& key) {
    TimerRecord& record = timerRecordFor(target, paused);
    for (int64_t i = 0; i < record.timers->count; ++i) {
        auto* timer = dynamic_cast<TimerTargetCallback*>(record.timers->items[i]);
        if (timer && timer->getKey() == key) {
            timer->setInterval(interval);
            return;
        }
    }
    auto* timer = new TimerTargetCallback(this, callback, target, key, interval, repeat, delay);
    record.timers->append(timer);
    timer->release();
}

void Scheduler::scheduleCallback(const SchedulerFunc& callback, void* target, float interval, bool paused,
                                 const std::string& key) {
    scheduleCallback(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleMethod(SEL_SCHEDULE method, Ref* target, float interval, uint32_t repeat, float delay,
                               bool paused) {
    TimerRecord& record = timerRecordFor(target, paused);
    for (int64_t i = 0; i < record.timers->count; ++i) {
        auto* timer = dynamic_cast<TimerTargetSelector*>(record.timers->items[i]);
        if (timer && timer->getMethod() == method) {
            timer->setInterval(interval);
            return;
        }
    }
    auto* timer = new TimerTargetSelector(this, method, target, interval, repeat, delay);
    record.timers->append(timer);
    timer->release();
}

void Scheduler::scheduleMethod(SEL_SCHEDULE method, Ref* target, float interval, bool paused) {
    scheduleMethod(method, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::removeTimerAt(TimerRecord& record, int64_t index) {
    Timer* timer = static_cast<Timer*>(record.timers->items[index]);
    if (timer == record.currentTimer && !record.currentTimerSalvaged) {
        // Kept alive until the running advance returns.
        timer->retain();
        record.currentTimerSalvaged = true;
    }
    record.timers->removeAt(index, true);
    if (record.timerIndex >= index) --record.timerIndex;
    if (record.timers->count == 0) {
        if (&record == currentRecord_)
            currentRecordSalvaged_ = true;
        else
            freeTimerRecord(record.target);
    }
}

void Scheduler::unscheduleCallback(const std::string& key, void* target) {
    if (!target || key.empty()) return;
    TimerRecord* record = findTimerRecord(target);
    if (!record) return;
    for (int64_t i = 0; i < record->timers->count; ++i) {
        auto* timer = dynamic_cast<TimerTargetCallback*>(record->timers->items[i]);
        if (timer && timer->getKey() == key) {
            removeTimerAt(*record, i);
            return;
        }
    }
}

void Scheduler::unscheduleMethod(SEL_SCHEDULE method, Ref* target) {
    if (!target || !method) return;
    TimerRecord* record = findTimerRecord(target);
    if (!record) return;
    for (int64_t i = 0; i < record->timers->count; ++i) {
        auto* timer = dynamic_cast<TimerTargetSelector*>(record->timers->items[i]);
        if (timer && timer->getMethod() == method) {
            removeTimerAt(*record, i);
            return;
        }
    }
}

bool Scheduler::isCallbackScheduled(const std::string& key, void* target) const {
    const TimerRecord* record = findTimerRecord(target);
    if (!record) return false;
    for (int64_t i = 0; i < record->timers->count; ++i) {
        auto* timer = dynamic_cast<TimerTargetCallback*>(record->timers->items[i]);
        if (timer && timer->getKey() == key) return true;
    }
    return false;
}

void Scheduler::unscheduleTarget(void* target) {
    if (!target) return;
    if (TimerRecord* record = findTimerRecord(target)) {
        if (record->currentTimer && !record->currentTimerSalvaged &&
            record->timers->contains(record->currentTimer)) {
            record->currentTimer->retain();
            record->currentTimerSalvaged = true;
        }
        record->timers->removeAll();
        if (record == currentRecord_)
            currentRecordSalvaged_ = true;
        else
            freeTimerRecord(target);
    }
    stopUpdate(target);
}

void Scheduler::suspendTarget(void* target) {
    if (TimerRecord* record = findTimerRecord(target)) record->paused = true;
    auto found = perFrameIndex_.find(target);
    if (found != perFrameIndex_.end()) found->second.entry->paused = true;
}

void Scheduler::continueTarget(void* target) {
    if (TimerRecord* record = findTimerRecord(target)) record->paused = false;
    auto found = perFrameIndex_.find(target);
    if (found != perFrameIndex_.end()) found->second.entry->paused = false;
}

void Scheduler::queueOnMainThread(const std::function<void()>& function) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    mainThreadQueue_.push_back(function);
}

void Scheduler::tick(float dt) {
    updatesLocked_ = true;
    if (timeScale_ != 1.0f) dt *= timeScale_;
    accumulatedTime_ += dt;

    // Per-frame updates: negative, zero, then positive priorities. Removals only mark.
    for (EntryList* list : {&negativeList_, &zeroList_, &positiveList_}) {
        for (auto it = list->begin(); it != list->end();) {
            auto next = std::next(it);
            if (!it->paused && !it->markedForDeletion) it->callback(dt);
            it = next;
        }
    }

    // Interval timers, target by target in the order targets were added.
    for (auto it = timerRecords_.begin(); it != timerRecords_.end();) {
        TimerRecord& record = *it;
        currentRecord_ = &record;
        currentRecordSalvaged_ = false;
        if (!record.paused) {
            for (record.timerIndex = 0; record.timerIndex < record.timers->count; ++record.timerIndex) {
                record.currentTimer = static_cast<Timer*>(record.timers->items[record.timerIndex]);
                record.currentTimerSalvaged = false;
                record.currentTimer->advance(dt);
                if (record.currentTimerSalvaged) record.currentTimer->release();
                record.currentTimer = nullptr;
            }
        }
        auto next = std::next(it);
        if (currentRecordSalvaged_ && record.timers->count == 0) freeTimerRecord(record.target);
        it = next;
    }

    // Deferred removals of per-frame entries.
    for (EntryList* list : {&negativeList_, &zeroList_, &positiveList_}) {
        for (auto it = list->begin(); it != list->end();) {
            auto next = std::next(it);
            if (it->markedForDeletion) {
                perFrameIndex_.erase(it->target);
                list->erase(it);
            }
            it = next;
        }
    }

    updatesLocked_ = false;
    currentRecord_ = nullptr;

    // Functions handed over by other threads; those they queue wait for the next tick.
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (mainThreadQueue_.empty()) return;
        pending = mainThreadQueue_;
        mainThreadQueue_.clear();
    }
    for (auto& function : pending) function();
}

}  // namespace sg
