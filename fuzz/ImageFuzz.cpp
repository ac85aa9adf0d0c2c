// Image files through Image::loadData: every container (PNG, JPEG, TIFF, WebP, PVR, ETC, S3TC,
// ATITC, ASTC, TGA), plain or inside gzip or SGZ.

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
    auto* image = new sg::Image();
    Vrn::Fuzz::refusalIsAnAnswer([&] {
        if (!image->loadData(data, length)) return;
        // The decoded pixels are all there: touch the first and the last byte.
        const unsigned char* pixels = image->getData();
        const int64_t bytes = image->getDataLength();
        volatile unsigned char sum = 0;
        if (pixels && bytes > 0) sum = pixels[0] + pixels[bytes - 1];
        (void)sum;
    });
    image->release();
    return 0;
}
