#include "platform/EngineUtils.h"

namespace sg {

int32_t nextPowerOfTwo(int32_t x) {
    uint32_t v = static_cast<uint32_t>(x) - 1u;
    // Shifts that keep the sign, as on a signed 32-bit value.
    auto shift = [](uint32_t value, int bits) {
        return static_cast<uint32_t>(static_cast<int32_t>(value) >> bits);
    };
    v |= shift(v, 1);
    v |= shift(v, 2);
    v |= shift(v, 4);
    v |= shift(v, 8);
    v |= shift(v, 16);
    return static_cast<int32_t>(v + 1u);
}

const char* engineVersionText() { return "scene engine 3.5rc0"; }

}  // namespace sg
