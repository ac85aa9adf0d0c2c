#pragma once
// Text measuring and wrapping for the engine's labels: paragraphs split into pieces that fit a
// width, measured in a font (a font file shipped with the game, else an installed font) or by the
// caller. Positions count UTF-16 units, as the labels do.

#include <functional>
#include <string>
#include <vector>

namespace Vrn::PlatformUtils {

// The width of a piece of text on one line.
using TextMeasure = std::function<float(const std::u16string& piece)>;

// Splits one paragraph: each piece ends at the last blank before the width limit (the blank
// dropped), or inside a word that has none. Every piece holds at least one character, however
// narrow the limit.
std::vector<std::u16string> splitLineToWidth(const std::u16string& paragraph, int widthLimit,
                                             const TextMeasure& measure);

// "\n" written as two characters becomes a line break; the text is split into paragraphs at line
// breaks, and, when the whole text is wider than the limit, each paragraph is split to the width.
// UTF-8 in and out.
std::vector<std::string> wrapText(const std::string& text, int widthLimit, const TextMeasure& measure);

// --- fonts ---
// The width of a piece on one line in the font at the size (0 when the font cannot be used).
TextMeasure fontMeasure(const std::string& fontName, int fontSize);
std::vector<std::string> wrapText(const std::string& text, const std::string& fontName, int fontSize, int widthLimit);
// The height of the font's name written on one line in that font, in whole pixels.
int getLineHeight(const std::string& fontName, int fontSize);
// A font file of that name in the file cache, or an installed font whose full or PostScript name
// is the name (the installed names are read once).
bool isFontAvailable(const std::string& fontName);

}  // namespace Vrn::PlatformUtils
