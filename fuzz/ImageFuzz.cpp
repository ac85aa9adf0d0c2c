// Image files through Image::loadData: every container, plain or inside gzip or SGZ. Built once
// for all of them, once per container (KESTRIN_FUZZ_IMAGE_FORMAT: other inputs are skipped) and
// once for wrapped inputs only (KESTRIN_FUZZ_IMAGE_COMPRESSED).

#include "platform/ZipUtils.h"
#include "platform/linux/Image.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto length = static_cast<ptrdiff_t>(size);
    [[maybe_unused]] const bool wrapped = sg::ZipUtils::isSGZBuffer(data, length) || sg::ZipUtils::isGZipBuffer(data, length);
#if defined(KESTRIN_FUZZ_IMAGE_FORMAT)
    if (wrapped || sg::Image::detectFormat(data, length) != sg::Image::Format::KESTRIN_FUZZ_IMAGE_FORMAT) return 0;
#elif defined(KESTRIN_FUZZ_IMAGE_COMPRESSED)
    if (!wrapped) return 0;
#endif
    auto* image = new sg::Image();
    if (image->loadData(data, length)) {
        // The decoded pixels are all there: touch the first and the last byte.
        const unsigned char* pixels = image->getData();
        const int64_t bytes = image->getDataLength();
        volatile unsigned char sum = 0;
        if (pixels && bytes > 0) sum = pixels[0] + pixels[bytes - 1];
        (void)sum;
    }
    image->release();
    return 0;
}
