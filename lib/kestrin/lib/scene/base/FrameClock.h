#pragma once
// Where the director reads the time of day; tests step their own clock.

#include <cstdint>

namespace sg {

struct TimeOfDay {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // The current wall time; false when it cannot be read.
    virtual bool now(TimeOfDay* out) = 0;
};

// gettimeofday.
class SystemFrameClock : public FrameClock {
public:
    bool now(TimeOfDay* out) override;
};

}  // namespace sg
