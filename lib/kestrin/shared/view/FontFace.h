#pragma once
// A resolved font: the file to read, or the name of a font the platform draws, and the margin
// the text renderer keeps around a label's bitmap.

#include <cstdint>
#include <string>

namespace Vrn {

struct FontFace {
    std::string path;
    bool isSystemFont = false;
    int32_t bufferPadding = 1;
};

// The engine's default face file (also the labels' default font name).
inline constexpr const char* kDefaultFontFace = "AdventPro-Regular.ttf";

}  // namespace Vrn
