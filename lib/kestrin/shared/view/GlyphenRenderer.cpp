#include "view/GlyphenRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/StringUtils.h"
#include "platform/UnicodeUtils.h"
#include "view/InlineStyleManager.h"

namespace Vrn {
namespace {

uint32_t pack(const sg::Color3B& c, uint8_t opacity)
{
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(opacity) << 24;
}

bool isBreakOpportunity(char16_t c)
{
    return c == 0x0009 || c == 0x0020 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x3000;
}

bool isNewline(char16_t c)
{
    return c == 0x000A || c == 0x0085;
}

void collectSpans(int y, int count, const FT_Span* spans, void* user)
{
    auto* out = static_cast<std::vector<GlyphenRenderer::GlyphSpan>*>(user);
    for (int i = 0; i < count; ++i) out->push_back({spans[i].x, y, spans[i].len, spans[i].coverage});
}

void renderOutline(FT_Library library, FT_Outline* outline, std::vector<GlyphenRenderer::GlyphSpan>& out)
{
    out.reserve(128);
    FT_Raster_Params params{};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
    params.gray_spans = collectSpans;
    params.user = &out;
    FT_Outline_Render(library, outline, &params);
}

int32_t ceilStroke(float stroke)
{
    return int32_t(std::ceil(stroke));
}

}  // namespace

std::vector<GlyphenRenderer::TagSpan> GlyphenRenderer::parseInlineTags(const std::string& text)
{
    std::vector<TagSpan> spans;
    std::vector<std::string> active;
    std::vector<std::vector<std::string>> groups;
    std::size_t mark = 0;
    std::size_t open = text.find('{');
    while (open != std::string::npos) {
        if (open > mark) spans.push_back({active, mark, open});
        mark = open;  // text before the brace is out; an unmatched brace starts the trailing text
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            VRN_CLOG_NAMED("GlyphenRenderer", "Mis-matched { } pairs for inline style tags. Original text: %s",
                           text.c_str());
            break;
        }
        const std::string tag = text.substr(open + 1, close - open - 1);
        if (tag.find('/') == std::string::npos) {
            std::vector<std::string> names = StringUtils::split(tag, ' ');
            active.insert(active.end(), names.begin(), names.end());
            groups.push_back(std::move(names));
        } else if (groups.empty()) {
            VRN_CLOG_NAMED("GlyphenRenderer",
                           "Found closing tag {/} for inline style with no opening tag. Original text: %s",
                           text.c_str());
        } else {
            for (const std::string& name : groups.back()) {
                auto it = std::find(active.rbegin(), active.rend(), name);
                if (it != active.rend()) active.erase(std::next(it).base());
            }
            groups.pop_back();
        }
        if (close + 1 <= text.size()) mark = close + 1;
        open = text.find('{', close);
    }
    if (!groups.empty())
        VRN_CLOG_NAMED("GlyphenRenderer",
                       "Mismatching opening {tag} and closing {/} pairs for inline styles. Original text: %s",
                       text.c_str());
    if (mark < text.size()) spans.push_back({{}, mark, text.size()});
    return spans;
}

std::vector<InlineStyle> GlyphenRenderer::resolveInlineStyles(const TextSpan& span, const InlineStyleMap& inlineStyles)
{
    std::vector<InlineStyle> styles;
    for (const std::string& name : span.names) {
        if (auto it = inlineStyles.find(name); it != inlineStyles.end()) {
            styles.push_back(it->second);
            continue;
        }
        const InlineStyleManager& shared = InlineStyleManager::getInstance();
        if (shared.hasStyle(name)) {
            styles.push_back(shared.getStyle(name));
            continue;
        }
        VRN_CLOG_NAMED("GlyphenRenderer", "Inline style tag %s not found.", name.c_str());
    }
    return styles;
}

TextStyle GlyphenRenderer::mergeStyles(const TextStyle& base, const std::vector<InlineStyle>& styles)
{
    TextStyle merged = base;
    for (const InlineStyle& style : styles) {
        if (style.font) merged.font = *style.font;
        if (style.fontMap) merged.font = InlineStyleManager::getInstance().lookupFontMap(*style.fontMap, merged.font);
        if (style.fontSize) merged.fontSize = *style.fontSize;
        if (style.color) merged.color = *style.color;
        if (style.strokeColor) merged.strokeColor = *style.strokeColor;
        if (style.shadowColor) merged.shadowColor = *style.shadowColor;
        if (style.gradientTopColor) merged.gradientTopColor = *style.gradientTopColor;
        if (style.strokeThickness) merged.strokeThickness = *style.strokeThickness;
        if (style.shadowOffset) merged.shadowOffset = *style.shadowOffset;
        if (style.verticalSpacing) merged.verticalSpacing = *style.verticalSpacing;
        if (style.opacity) merged.opacity = *style.opacity;
    }
    return merged;
}

std::shared_ptr<GlyphenRenderer::TextSpanData> GlyphenRenderer::getTextSpanData(TextSpan& span, const TextStyle& merged,
                                                                                FT_Face face)
{
    if (span.data) return span.data;
    if (!face) return nullptr;
    const FT_UInt resolution = FT_UInt(int32_t(72.0f * m_environment.contentScale));
    if (FT_Set_Char_Size(face, FT_F26Dot6(merged.fontSize) * 64, FT_F26Dot6(merged.fontSize) * 64, resolution,
                         resolution) != 0)
        return nullptr;
    auto data = std::make_shared<TextSpanData>();
    data->strokeThickness = merged.strokeThickness;
    data->fontSize = merged.fontSize;
    data->lineHeight = int32_t(merged.verticalSpacing * float(face->size->metrics.height >> 6));
    data->descender = int32_t(face->size->metrics.descender >> 6);
    data->capHeight = int32_t(face->size->metrics.ascender >> 6);
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, u'A'), FT_LOAD_NO_HINTING) == 0)
        data->capHeight = int32_t(face->glyph->metrics.height >> 6);
    data->color = pack(merged.color, merged.opacity);
    data->shadowColor = pack(merged.shadowColor, merged.opacity);
    data->strokeColor = pack(merged.strokeColor, merged.opacity);
    data->gradientTopColor = pack(merged.gradientTopColor, merged.opacity);
    data->shadowOffset = merged.shadowOffset;
    span.data = data;
    return data;
}

void GlyphenRenderer::renderGlyph(FT_Library library, FT_Face face, CharacterData& character, int32_t stroke)
{
    renderOutline(library, &face->glyph->outline, character.fill);
    if (stroke == 0) return;
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, FT_Fixed(stroke) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) == 0) {
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        if (glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            renderOutline(library, &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, character.outline);
        FT_Done_Glyph(glyph);
    }
    FT_Stroker_Done(stroker);
}

GlyphenRenderer::GlyphenRenderer(FT_Library library, const std::string& text, const TextStyle& style,
                                 const InlineStyleMap& inlineStyles, int32_t alignment, int32_t maxHeight,
                                 int32_t wrapWidth, int32_t padding, const Environment& environment)
    : m_environment(environment), m_currentStyle(style), m_alignment(alignment)
{
    int32_t units = 0;
    for (const TagSpan& tagSpan : parseInlineTags(text)) {
        TextSpan span;
        span.m_startIndex = units;
        span.names = tagSpan.names;
        if (!sg::StringUtils::utf8ToUtf16(text.substr(tagSpan.start, tagSpan.end - tagSpan.start), span.m_u16Text))
            span.m_u16Text.clear();
        // The conversion ends at the first NUL.
        if (auto nul = span.m_u16Text.find(u'\0'); nul != std::u16string::npos) span.m_u16Text.resize(nul);
        units += int32_t(span.m_u16Text.size());
        m_spans.push_back(std::move(span));
    }
    m_characters.resize(std::size_t(units));

    if (!layout(library, style, inlineStyles, maxHeight, wrapWidth)) {
        m_contentSize = sg::Size();
        m_bitmapWidth = m_bitmapHeight = 0;
        return;
    }

    // Padding and the bitmap size, with the style in force at the end.
    const int32_t pad =
        int32_t(environment.contentScale * float(int32_t(m_currentStyle.strokeThickness) + padding));
    m_padX = m_padY = pad;
    const sg::Vec2 shadow = m_currentStyle.shadowOffset;
    const int32_t height = m_effectiveMaxHeight > 0
                               ? m_effectiveMaxHeight + 2 * pad
                               : int32_t(m_finishedHeight + float(2 * pad) + float(m_lineHeight) + std::fabs(shadow.y));
    const int32_t width =
        m_effectiveWrap > 0 ? m_effectiveWrap + 2 * pad : int32_t(m_widest + float(2 * pad) + std::fabs(shadow.x));
    m_contentWidth = width;
    m_contentSize = sg::Size(float(width), float(height));
    m_bitmapWidth = width;
    m_bitmapHeight = height;
    if (!environment.nonPowerOfTwo) {
        auto nextPowerOfTwo = [](int32_t v) {
            int32_t p = 1;
            while (p < v) p <<= 1;
            return p;
        };
        m_bitmapWidth = nextPowerOfTwo(width);
        m_bitmapHeight = nextPowerOfTwo(height);
    }
}

bool GlyphenRenderer::layout(FT_Library library, const TextStyle& style, const InlineStyleMap& inlineStyles,
                             int32_t maxHeight, int32_t wrapWidth)
{
    SharedFontData::Face baseFace = SharedFontData::getFace(style.font);
    m_lines.push_back({0, 0.0f, 0, 0});

    int32_t spanIndex = -1;
    FT_Face face = nullptr;
    std::shared_ptr<TextSpanData> data;
    int32_t lineHeight = 0, lineDescender = 0;
    int32_t breakIndex = -1, breakHeight = 0, breakDescender = 0;
    int32_t previousLineEnd = -1;
    int32_t penX = 0;
    float finishedHeight = 0.0f;
    float widest = 0.0f;
    int32_t effectiveWrap = 0, effectiveMaxHeight = 0;
    const int32_t count = int32_t(m_characters.size());
    int32_t i = 0;

    for (; i < count;) {
        if (spanIndex < 0 || i < m_spans[spanIndex].m_startIndex ||
            i >= m_spans[spanIndex].m_startIndex + int32_t(m_spans[spanIndex].m_u16Text.size())) {
            spanIndex = -1;
            for (std::size_t s = 0; s < m_spans.size(); ++s) {
                const TextSpan& candidate = m_spans[s];
                if (candidate.m_startIndex <= i && i < candidate.m_startIndex + int32_t(candidate.m_u16Text.size())) {
                    spanIndex = int32_t(s);
                    break;
                }
            }
            if (spanIndex < 0) return false;
            TextSpan& span = m_spans[spanIndex];
            m_currentStyle = mergeStyles(style, resolveInlineStyles(span, inlineStyles));
            if (!span.face) {
                span.face = m_currentStyle.font == style.font ? baseFace : SharedFontData::getFace(m_currentStyle.font);
                if (!span.face) span.face = baseFace;
            }
            face = span.face.get();
            data = getTextSpanData(span, m_currentStyle, face);
            if (!data) return false;
            // A face shared by spans of different sizes takes this span's size again.
            const FT_UInt resolution = FT_UInt(int32_t(72.0f * m_environment.contentScale));
            FT_Set_Char_Size(face, FT_F26Dot6(data->fontSize) * 64, FT_F26Dot6(data->fontSize) * 64, resolution,
                             resolution);
        }
        const TextSpan& span = m_spans[spanIndex];
        lineHeight = std::max(lineHeight, data->lineHeight);
        lineDescender = std::min(lineDescender, data->descender);
        const int32_t strokeRoom = 2 * ceilStroke(data->strokeThickness);
        effectiveWrap = wrapWidth == 0 ? 0 : std::max(wrapWidth, int32_t(face->size->metrics.max_advance >> 6) + strokeRoom);
        effectiveMaxHeight = maxHeight == 0 ? 0 : std::max(maxHeight, lineHeight);

        const char16_t c = span.m_u16Text[std::size_t(i - span.m_startIndex)];
        CharacterData& character = m_characters[std::size_t(i)];
        if (!character.data) character.data = data;
        const FT_UInt glyphIndex = FT_Get_Char_Index(face, c);

        if (isBreakOpportunity(c)) {
            breakIndex = i;
            breakHeight = lineHeight;
            breakDescender = lineDescender;
        }
        if (isNewline(c)) {
            if (effectiveMaxHeight > 0 && float(effectiveMaxHeight) < finishedHeight) break;
            LineInfo& line = m_lines.back();
            line.width = float(penX);
            line.height = lineHeight;
            line.descender = lineDescender;
            finishedHeight += float(lineHeight);
            previousLineEnd = i - 1;
            m_lines.push_back({i, 0.0f, data->lineHeight, data->descender});
            lineHeight = data->lineHeight;
            lineDescender = data->descender;
            widest = std::max(widest, float(penX));
            penX = 0;
            ++i;
            continue;
        }
        if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_HINTING) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;
        const int32_t advance = int32_t(face->glyph->advance.x >> 6);

        const bool lineHasGlyphs = i > m_lines.back().firstChar;
        if (effectiveWrap != 0 && lineHasGlyphs && advance + penX > effectiveWrap - strokeRoom) {
            if (effectiveMaxHeight > 0 && float(effectiveMaxHeight) < finishedHeight) break;
            LineInfo& line = m_lines.back();
            line.height = lineHeight;
            line.descender = lineDescender;
            int32_t lineEnd = i - 1;
            if (previousLineEnd < breakIndex && breakIndex >= line.firstChar) {
                line.height = breakHeight;
                line.descender = breakDescender;
                line.width = breakIndex == i ? float(penX) : m_characters[std::size_t(breakIndex)].x;
                lineEnd = breakIndex;
            } else {
                line.width = float(penX);
            }
            finishedHeight += float(line.height);
            previousLineEnd = lineEnd;
            m_lines.push_back({lineEnd + 1, 0.0f, data->lineHeight, data->descender});
            lineHeight = data->lineHeight;
            lineDescender = data->descender;
            penX = 0;
            i = lineEnd + 1;
            continue;
        }

        if (character.fill.empty()) renderGlyph(library, face, character, int32_t(data->strokeThickness));
        character.x = float(penX);
        character.lineTop = finishedHeight;
        penX += advance;
        character.yOffset = (data->lineHeight - int32_t(face->size->metrics.height >> 6)) / 2;
        ++i;
    }
    m_laidOut = i;

    LineInfo& line = m_lines.back();
    line.width = float(penX);
    line.height = lineHeight;
    line.descender = lineDescender;
    widest = std::max(widest, float(penX));

    m_widest = widest;
    m_finishedHeight = finishedHeight;
    m_lineHeight = lineHeight;
    m_effectiveWrap = effectiveWrap;
    m_effectiveMaxHeight = effectiveMaxHeight;
    return true;
}

PixelArray GlyphenRenderer::createBitmap() const
{
    if (m_bitmapWidth <= 0 || m_bitmapHeight <= 0) return nullptr;
    PixelArray bitmap(new Pixel32[std::size_t(m_bitmapWidth) * std::size_t(m_bitmapHeight)]());
    for (int layer = 0; layer < 4; ++layer) fillLayer(bitmap.get(), layer);
    return bitmap;
}

void GlyphenRenderer::fillLayer(Pixel32* bitmap, int layer) const
{
    VRN_ASSERT(bitmap != nullptr, "Trying to fill data into null texture");
    const bool shadowLayer = layer < 2;
    const bool outlineLayer = layer == 0 || layer == 2;
    std::size_t lineIndex = 0;
    int32_t lineHeight = 0, lineDescender = 0, xOffset = 0;
    const int32_t limit = std::min(m_laidOut, int32_t(m_characters.size()));
    for (int32_t ci = 0; ci < limit; ++ci) {
        while (lineIndex < m_lines.size() && m_lines[lineIndex].firstChar <= ci) {
            const LineInfo& line = m_lines[lineIndex];
            lineHeight = line.height;
            lineDescender = line.descender;
            const int32_t free = m_contentWidth - int32_t(line.width) - 2 * m_padX;
            xOffset = m_alignment == 1 ? free / 2 : m_alignment == 2 ? free : 0;
            ++lineIndex;
        }
        const CharacterData& character = m_characters[std::size_t(ci)];
        if (!character.data) continue;
        const TextSpanData& data = *character.data;
        const std::vector<GlyphSpan>& spans = outlineLayer ? character.outline : character.fill;
        if (spans.empty()) continue;
        if (shadowLayer && data.shadowOffset.x == 0.0f && data.shadowOffset.y == 0.0f) continue;
        const uint32_t bottom = shadowLayer ? data.shadowColor : outlineLayer ? data.strokeColor : data.color;
        const uint32_t top = layer == 3 ? data.gradientTopColor : bottom;
        for (const GlyphSpan& span : spans) {
            float rowF = character.lineTop + float(lineHeight - character.yOffset + lineDescender + m_padY - 1 - span.y);
            float columnF = float(span.x + m_padX) + character.x + float(xOffset);
            int32_t row = int32_t(rowF);
            int32_t column = int32_t(columnF);
            if (shadowLayer) {
                row = int32_t(float(row) + data.shadowOffset.x);
                column = int32_t(float(column) - data.shadowOffset.y);
            }
            if (row < 0 || column < 0 || row >= m_bitmapHeight || column >= m_bitmapWidth) continue;
            const int32_t length = std::min(span.length, m_bitmapWidth - column);
            float t = 0.0f;
            if (data.capHeight != 0)
                t = std::clamp(float(span.y + character.yOffset) / float(data.capHeight), 0.0f, 1.0f);
            uint8_t rgb[3];
            for (int k = 0; k < 3; ++k) {
                const float b = float((bottom >> (8 * k)) & 0xFF);
                const float tp = float((top >> (8 * k)) & 0xFF);
                rgb[k] = uint8_t(std::clamp(b + (tp - b) * t, 0.0f, 255.0f));
            }
            Pixel32* out = bitmap + std::size_t(row) * std::size_t(m_bitmapWidth) + std::size_t(column);
            for (int32_t p = 0; p < length; ++p, ++out) {
                if (span.coverage >= 255) {
                    *out = Pixel32{rgb[0], rgb[1], rgb[2], 255};
                    continue;
                }
                const float a = float(span.coverage) / 255.0f;
                out->r = uint8_t(a * rgb[0] + (1.0f - a) * out->r);
                out->g = uint8_t(a * rgb[1] + (1.0f - a) * out->g);
                out->b = uint8_t(a * rgb[2] + (1.0f - a) * out->b);
                out->a = uint8_t(float(span.coverage) + (1.0f - a) * out->a);
            }
        }
    }
}

PixelArray GlyphenRenderer::render(const std::string& text, int32_t alignment, const TextStyle& style,
                                   const InlineStyleMap& inlineStyles, int32_t* maxHeightInOut, int32_t* wrapWidthInOut,
                                   sg::Size* contentSizeOut, int32_t padding, const Environment& environment)
{
    GlyphenRenderer renderer(SharedFontData::getLibrary(), text, style, inlineStyles, alignment, *maxHeightInOut,
                             *wrapWidthInOut, padding, environment);
    *maxHeightInOut = renderer.bitmapHeight();
    *wrapWidthInOut = renderer.bitmapWidth();
    *contentSizeOut = renderer.contentSize();
    return renderer.createBitmap();
}

}  // namespace Vrn
