#pragma once
// The kinds of timed promotion: absolute (a fixed UTC window), absolute with a random offset of
// its start, and event (started by counted objective events, then running for a duration).

#include <cstdint>
#include <string>

namespace Vrn {

class JsonMap;

namespace TimedPromo {

class BasePromo {
public:
    virtual ~BasePromo() = default;
    virtual void readConfig(const JsonMap& config);
    virtual int64_t getTimeRemaining() const;

    // How the configuration table reads a new record: the kind's own reader.
    void initFromJson(const JsonMap& config) { readConfig(config); }

    const std::string& getId() const { return _id; }
    const std::string& getPredicate() const { return _predicate; }
    bool canFail() const { return _canFail; }
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }

protected:
    std::string _id;
    std::string _predicate;
    bool _canFail = true;
    bool _active = false;
};

class AbsolutePromo : public BasePromo {
public:
    void readConfig(const JsonMap& config) override;
    int64_t getTimeRemaining() const override;

    int64_t getStartTime() const { return _startTime; }
    int64_t getEndTime() const { return _endTime; }

protected:
    int64_t _startTime = 0;
    int64_t _endTime = 0;
};

class AbsoluteOffsetPromo : public AbsolutePromo {
public:
    void readConfig(const JsonMap& config) override;
};

class EventPromo : public BasePromo {
public:
    void readConfig(const JsonMap& config) override;
    int64_t getTimeRemaining() const override { return _timeRemaining; }

    const std::string& getEventName() const { return _eventName; }
    const std::string& getEventKey() const { return _eventKey; }
    int32_t getRequiredCount() const { return _requiredCount; }
    int32_t getCount() const { return _count; }
    int64_t getDuration() const { return _duration; }

    void setCount(int32_t count) { _count = count; }
    void setTimeRemaining(int64_t seconds) { _timeRemaining = seconds; }

private:
    std::string _eventName;
    std::string _eventKey;
    int32_t _requiredCount = 0;
    int32_t _count = 0;
    int64_t _timeRemaining = -1;
    int64_t _duration = 0;
};

}  // namespace TimedPromo
}  // namespace Vrn
