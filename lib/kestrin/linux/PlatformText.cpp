#include "PlatformText.h"

#include <cmath>

#include "common/StringUtils.h"
#include "platform/UnicodeUtils.h"

namespace Vrn::PlatformUtils {
namespace {

std::u16string toUtf16(const std::string& text)
{
    std::u16string out;
    sg::StringUtils::utf8ToUtf16(text, out);
    return out;
}

std::string toUtf8(const std::u16string& text)
{
    std::string out;
    sg::StringUtils::utf16ToUtf8(text, out);
    return out;
}

}  // namespace

std::vector<std::u16string> splitLineToWidth(const std::u16string& paragraph, int widthLimit,
                                             const TextMeasure& measure)
{
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    for (std::size_t end = 1; end <= paragraph.size(); ++end) {
        if (end <= start) continue;
        const std::u16string piece = paragraph.substr(start, end - start);
        const float width = std::ceil(measure(piece));
        if (width < float(widthLimit)) continue;
        const std::size_t blank = piece.rfind(u' ');
        if (blank != std::u16string::npos && blank > 0) {
            pieces.push_back(piece.substr(0, blank));
            start += blank + 1;
            continue;
        }
        // No blank to break at (or only a leading one): cut inside the word, keeping at least one
        // character so that the split always moves on.
        std::size_t cut = width == float(widthLimit) ? end : end - 1;
        if (cut <= start) cut = start + 1;
        pieces.push_back(paragraph.substr(start, cut - start));
        start = cut;
    }
    if (start < paragraph.size()) pieces.push_back(paragraph.substr(start));
    return pieces;
}

std::vector<std::string> wrapText(const std::string& text, int widthLimit, const TextMeasure& measure)
{
    std::string copy = text;
    copy = StringUtils::replaceAll(copy, "\\n", "\n");
    std::vector<std::u16string> paragraphs;
    {
        const std::u16string all = toUtf16(copy);
        std::size_t from = 0;
        for (;;) {
            const std::size_t br = all.find(u'\n', from);
            paragraphs.push_back(all.substr(from, br == std::u16string::npos ? std::u16string::npos : br - from));
            if (br == std::u16string::npos) break;
            from = br + 1;
        }
    }
    const float wholeWidth = measure(toUtf16(copy));
    std::vector<std::string> lines;
    for (const std::u16string& paragraph : paragraphs) {
        if (wholeWidth > 0 && wholeWidth > float(widthLimit)) {
            for (const std::u16string& piece : splitLineToWidth(paragraph, widthLimit, measure))
                lines.push_back(toUtf8(piece));
        } else {
            lines.push_back(toUtf8(paragraph));
        }
    }
    return lines;
}

}  // namespace Vrn::PlatformUtils
