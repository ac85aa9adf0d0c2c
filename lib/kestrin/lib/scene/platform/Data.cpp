#include "platform/Data.h"

#include <cstdlib>
#include <cstring>

namespace sg {

const Data Data::emptyData;

Data::Data(const Data& other) { assignCopy(other.m_bytes, other.m_size); }

Data::Data(Data&& other) noexcept : m_bytes(other.m_bytes), m_size(other.m_size) {
    other.m_bytes = nullptr;
    other.m_size = 0;
}

Data::~Data() { reset(); }

Data& Data::operator=(const Data& other) {
    if (this != &other) assignCopy(other.m_bytes, other.m_size);
    return *this;
}

Data& Data::operator=(Data&& other) noexcept {
    if (this == &other) return *this;
    reset();
    m_bytes = other.m_bytes;
    m_size = other.m_size;
    other.m_bytes = nullptr;
    other.m_size = 0;
    return *this;
}

void Data::assignCopy(const unsigned char* bytes, ptrdiff_t size) {
    reset();
    if (size <= 0 || !bytes) return;
    m_bytes = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
    if (!m_bytes) return;
    std::memcpy(m_bytes, bytes, static_cast<size_t>(size));
    m_size = size;
}

void Data::adopt(unsigned char* bytes, ptrdiff_t size) {
    if (bytes != m_bytes) reset();
    m_bytes = bytes;
    m_size = bytes ? size : 0;
}

void Data::reset() {
    std::free(m_bytes);
    m_bytes = nullptr;
    m_size = 0;
}

}  // namespace sg
