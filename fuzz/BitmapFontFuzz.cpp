// Bitmap font files, text and binary forms: parsed or refused, and every lookup on a parsed one.

#include <string>

#include "2d/FontFNT.h"
#include "support/FuzzSupport.h"
#include "support/ScenePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Vrn::Fuzz::writeScratchFile("font.fnt", data, size);
    Vrn::Fuzz::refusalIsAnAnswer([&] {
        if (sg::BMFontConfiguration* font = sg::BMFontConfiguration::make(path)) {
            for (const sg::BMFontCharacter& c : font->getCharacters()) {
                (void)font->findCharacter(c.id);
                (void)font->kerningAmount(sg::BMFontConfiguration::pairKey(c.id, c.id));
            }
            (void)font->getPageImage();
        }
    });
    Vrn::Fuzz::drainReleasePool();
    return 0;
}
