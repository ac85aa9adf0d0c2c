#include "base/FrameClock.h"

#include <sys/time.h>

namespace sg {

bool SystemFrameClock::now(TimeOfDay* out) {
    timeval tv{};
    if (gettimeofday(&tv, nullptr) != 0) return false;
    out->seconds = tv.tv_sec;
    out->microseconds = tv.tv_usec;
    return true;
}

}  // namespace sg
