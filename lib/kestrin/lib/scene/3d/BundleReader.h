#pragma once
// A cursor over the bytes of a binary 3D bundle already in memory; it never owns the bytes.

#include <cstdint>
#include <string>

#include "base/Ref.h"

namespace sg {

class BundleReader : public Ref {
public:
    BundleReader() = default;
    ~BundleReader() override = default;

    void init(const char* buffer, int64_t length);
    // Elements read; a trailing partial element is copied and counted.
    int64_t read(void* destination, int64_t size, int64_t count);
    // Origin 0 from the start, 1 from the current position, 2 from the end.
    bool seek(int64_t offset, int origin);
    // Empty when the length cannot be read or exceeds the bytes that remain.
    std::string readString();
    // Like readString, but false when the length or the bytes cannot be read in full.
    bool readString(std::string* out);
    bool readMatrix(float* matrix);

    // Reads one element exactly; false on a short read.
    template <typename T>
    bool readValue(T* value) {
        return remaining() >= static_cast<int64_t>(sizeof(T)) && read(value, sizeof(T), 1) == 1;
    }

    int64_t tell() const { return position_; }
    int64_t length() const { return length_; }
    int64_t remaining() const { return buffer_ && position_ < length_ && position_ >= 0 ? length_ - position_ : 0; }
    bool atEnd() const { return remaining() == 0; }

private:
    int64_t position_ = 0;
    int64_t length_ = 0;
    const char* buffer_ = nullptr;
};

}  // namespace sg
