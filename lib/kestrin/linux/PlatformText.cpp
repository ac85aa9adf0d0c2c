#include "PlatformText.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <mutex>
#include <set>

#include "common/StringUtils.h"
#include "core/FileCacheManager.h"
#include "platform/Device.h"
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

// The size of the text rendered on one line in the font; false when nothing could be rendered.
bool renderedSize(const std::string& text, const std::string& fontName, int fontSize, int& width, int& height)
{
    sg::FontStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    bool premultiplied = false;
    width = height = 0;
    const sg::Data bitmap = sg::Device::renderTextToBitmap(text.c_str(), style, 0x11, width, height, premultiplied);
    return !bitmap.isEmpty();
}

// The full and PostScript names of the installed fonts.
const std::set<std::string>& installedFontNames()
{
    static std::set<std::string> names;
    static std::once_flag once;
    std::call_once(once, [] {
        if (!FcInit()) return;
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FULLNAME, FC_POSTSCRIPT_NAME, nullptr);
        if (FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcChar8* name = nullptr;
                for (const char* key : {FC_FULLNAME, FC_POSTSCRIPT_NAME})
                    for (int n = 0; FcPatternGetString(fonts->fonts[i], key, n, &name) == FcResultMatch; ++n)
                        names.insert(reinterpret_cast<const char*>(name));
            }
            FcFontSetDestroy(fonts);
        }
        if (objects) FcObjectSetDestroy(objects);
        if (pattern) FcPatternDestroy(pattern);
    });
    return names;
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

TextMeasure fontMeasure(const std::string& fontName, int fontSize)
{
    return [fontName, fontSize](const std::u16string& piece) {
        int width = 0, height = 0;
        return renderedSize(toUtf8(piece), fontName, fontSize, width, height) ? float(width) : 0.0f;
    };
}

std::vector<std::string> wrapText(const std::string& text, const std::string& fontName, int fontSize, int widthLimit)
{
    return wrapText(text, widthLimit, fontMeasure(fontName, fontSize));
}

int getLineHeight(const std::string& fontName, int fontSize)
{
    int width = 0, height = 0;
    return renderedSize(fontName, fontName, fontSize, width, height) ? height : 0;
}

bool isFontAvailable(const std::string& fontName)
{
    if (fontName.empty()) return false;
    if (!FileCacheManager::getInstance().getFullPath(fontName).empty()) return true;
    return installedFontNames().count(fontName) > 0;
}

}  // namespace Vrn::PlatformUtils
