// Compressed buffers: gzip and zlib streams, and SGZ containers (plain or enciphered), inflated
// within the size limit or refused.

#include <cstdlib>
#include <vector>

#include "platform/ZipUtils.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto length = static_cast<ptrdiff_t>(size);
    unsigned char* out = nullptr;
    const ptrdiff_t inflated = sg::ZipUtils::inflateMemory(data, length, &out);
    if ((inflated > 0) != (out != nullptr)) Vrn::Fuzz::fail("inflateMemory answers a length without data", "", "");
    std::free(out);

    out = nullptr;
    (void)sg::ZipUtils::inflateMemoryWithHint(data, length, &out, 1);
    std::free(out);

    // SGZ is deciphered in place: a copy of exactly the input.
    std::vector<unsigned char> copy(data, data + size);
    out = nullptr;
    const int64_t sgz = sg::ZipUtils::inflateSGZBuffer(copy.data(), length, &out);
    if ((sgz > 0) != (out != nullptr)) Vrn::Fuzz::fail("inflateSGZBuffer answers a length without data", "", "");
    std::free(out);
    return 0;
}
