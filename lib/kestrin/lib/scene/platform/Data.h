#pragma once
// An owned byte buffer of the C heap: file contents, decoded images, bundles and rendered texts.

#include <cstddef>

namespace sg {

class Data {
public:
    static const Data emptyData;

    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    ~Data();
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;

    // Frees the current bytes; copies size bytes when size > 0.
    void assignCopy(const unsigned char* bytes, ptrdiff_t size);
    // Takes ownership of malloc'ed memory without copying (the old bytes are freed).
    void adopt(unsigned char* bytes, ptrdiff_t size);
    void reset();

    bool isEmpty() const { return !m_bytes || m_size == 0; }
    unsigned char* getBytes() const { return m_bytes; }
    ptrdiff_t getSize() const { return m_size; }

private:
    unsigned char* m_bytes = nullptr;
    ptrdiff_t m_size = 0;
};

// The name the 2D scene code uses for the same buffer.
using ByteBuffer = Data;

}  // namespace sg
