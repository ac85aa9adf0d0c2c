#pragma once
// Writers of small 3D model files for the tests: binary bundles byte by byte.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ModelFiles {

// Little-endian bytes of a binary bundle section.
struct Bytes {
    std::string data;

    Bytes& u8(uint8_t v) {
        data.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& u32(uint32_t v) {
        data.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& u16(uint16_t v) {
        data.append(reinterpret_cast<const char*>(&v), 2);
        return *this;
    }
    Bytes& f(float v) {
        data.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& floats(std::initializer_list<float> values) {
        for (float v : values) f(v);
        return *this;
    }
    Bytes& str(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        data += s;
        return *this;
    }
    // Identity with a translation.
    Bytes& matrix(float tx = 0, float ty = 0, float tz = 0) {
        return floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1});
    }
    Bytes& bytes(const Bytes& other) {
        data += other.data;
        return *this;
    }
};

struct Section {
    std::string id;
    uint32_t type;
    Bytes body;
};

// A whole file: header, reference table, then the sections in order.
inline std::string bundle(uint8_t major, uint8_t minor, const std::vector<Section>& sections) {
    Bytes header;
    header.data = std::string("C3B\0", 4);
    header.u8(major).u8(minor).u32(static_cast<uint32_t>(sections.size()));
    std::size_t tableSize = 0;
    for (const Section& s : sections) tableSize += 4 + s.id.size() + 8;
    uint32_t offset = static_cast<uint32_t>(header.data.size() + tableSize);
    for (const Section& s : sections) {
        header.str(s.id).u32(s.type).u32(offset);
        offset += static_cast<uint32_t>(s.body.data.size());
    }
    for (const Section& s : sections) header.data += s.body.data;
    return header.data;
}

}  // namespace ModelFiles
