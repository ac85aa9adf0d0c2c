#include "support/WavTone.h"

#include <cstdint>

namespace Vrn::TestSupport {

std::string wavToneBytes()
{
    const uint32_t rate = 22050, frames = 2205, dataBytes = frames * 2;
    std::string out;
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t((i % 50) * 400 - 10000)));
    return out;
}

}  // namespace Vrn::TestSupport
