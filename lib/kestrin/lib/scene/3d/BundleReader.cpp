#include "3d/BundleReader.h"

#include <cstring>

namespace sg {

void BundleReader::init(const char* buffer, int64_t length) {
    buffer_ = buffer;
    length_ = length;
    position_ = 0;
}

int64_t BundleReader::read(void* destination, int64_t size, int64_t count) {
    if (!buffer_ || position_ < 0 || position_ >= length_ || size <= 0 || count <= 0) return 0;
    const int64_t left = length_ - position_;
    if (left / size >= count) {
        std::memcpy(destination, buffer_ + position_, static_cast<std::size_t>(size * count));
        position_ += size * count;
        return count;
    }
    const int64_t whole = left / size;
    const int64_t extra = left - whole * size;
    std::memcpy(destination, buffer_ + position_, static_cast<std::size_t>(left));
    position_ = length_;
    return extra > 0 ? whole + 1 : whole;
}

bool BundleReader::seek(int64_t offset, int origin) {
    if (!buffer_) return false;
    switch (origin) {
        case 0: position_ = offset; return true;
        case 1: position_ += offset; return true;
        case 2: position_ = length_ + offset; return true;
        default: return false;
    }
}

std::string BundleReader::readString() {
    uint32_t length = 0;
    if (remaining() < 4 || read(&length, 4, 1) != 1) return {};
    if (length == 0 || static_cast<int64_t>(length) > remaining()) return {};
    std::string text(length, '\0');
    if (read(text.data(), 1, length) != static_cast<int64_t>(length)) return {};
    return text;
}

bool BundleReader::readString(std::string* out) {
    out->clear();
    uint32_t length = 0;
    if (!readValue(&length)) return false;
    if (static_cast<int64_t>(length) > remaining()) return false;
    out->assign(buffer_ + position_, length);
    position_ += length;
    return true;
}

bool BundleReader::readMatrix(float* matrix) {
    return remaining() >= 64 && read(matrix, 4, 16) == 16;
}

}  // namespace sg
