#pragma once
// Turns one label's text into a premultiplied RGBA bitmap: parses the inline style tags into
// spans, merges each span's style, lays the text out over FreeType (line breaks, wrapping at
// the last break opportunity, a maximum height), rasterises every glyph into coverage spans (a
// fill and, with a stroke, an outline) and composites four layers: outline shadow, fill shadow,
// outline, and the fill with a vertical gradient. Runs on the glyph worker only; a renderer
// lives for one render and owns nothing that outlives it but the returned bitmap.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "math/Size.h"
#include "view/InlineStyle.h"
#include "view/SharedFontData.h"
#include "view/TextStyle.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Vrn {

using InlineStyleMap = std::map<std::string, InlineStyle>;
using PixelArray = std::shared_ptr<Pixel32[]>;

class GlyphenRenderer {
public:
    struct TagSpan {
        std::vector<std::string> names;
        uint64_t start = 0;
        uint64_t end = 0;
    };
    struct TextSpanData {
        uint32_t color = 0;  // red in the low byte, opacity in the high byte
        uint32_t shadowColor = 0;
        uint32_t strokeColor = 0;
        uint32_t gradientTopColor = 0;
        sg::Vec2 shadowOffset;
        int32_t capHeight = 0;
        int32_t lineHeight = 0;
        int32_t descender = 0;
        float strokeThickness = 0.0f;
        int32_t fontSize = 0;
    };
    struct TextSpan {
        int32_t m_startIndex = 0;
        std::u16string m_u16Text;
        std::vector<std::string> names;
        std::shared_ptr<TextSpanData> data;
        SharedFontData::Face face;
    };
    struct GlyphSpan {
        int32_t x = 0;
        int32_t y = 0;
        int32_t length = 0;
        int32_t coverage = 0;
    };
    struct CharacterData {
        std::vector<GlyphSpan> fill;
        std::vector<GlyphSpan> outline;
        float x = 0.0f;
        float lineTop = 0.0f;
        std::shared_ptr<TextSpanData> data;
        int32_t yOffset = 0;
    };
    struct LineInfo {
        int32_t firstChar = 0;
        float width = 0.0f;
        int32_t height = 0;
        int32_t descender = 0;
    };
    // What the main thread knows and the worker must not ask for itself.
    struct Environment {
        float contentScale = 1.0f;
        bool nonPowerOfTwo = true;
    };

    // The whole render: wrap width and maximum height (pixels, 0 = none) come in and the bitmap
    // width and height go out; padding is in points. Empty bitmap and zero sizes when the
    // layout failed.
    static PixelArray render(const std::string& text, int32_t alignment, const TextStyle& style,
                             const InlineStyleMap& inlineStyles, int32_t* maxHeightInOut, int32_t* wrapWidthInOut,
                             sg::Size* contentSizeOut, int32_t padding, const Environment& environment);

    // Lays the text out.
    GlyphenRenderer(FT_LibraryRec_* library, const std::string& text, const TextStyle& style,
                    const InlineStyleMap& inlineStyles, int32_t alignment, int32_t maxHeight, int32_t wrapWidth,
                    int32_t padding, const Environment& environment);

    // Tag parsing and style look-up (reports are content errors).
    static std::vector<TagSpan> parseInlineTags(const std::string& text);
    static std::vector<InlineStyle> resolveInlineStyles(const TextSpan& span, const InlineStyleMap& inlineStyles);
    // The label style with the span's styles applied: font, font map, then the rest.
    static TextStyle mergeStyles(const TextStyle& base, const std::vector<InlineStyle>& styles);

    // The composited bitmap (width x height, rows top to bottom); null when empty.
    PixelArray createBitmap() const;

    int32_t bitmapWidth() const { return m_bitmapWidth; }
    int32_t bitmapHeight() const { return m_bitmapHeight; }
    sg::Size contentSize() const { return m_contentSize; }
    const std::vector<LineInfo>& lines() const { return m_lines; }

private:
    std::shared_ptr<TextSpanData> getTextSpanData(TextSpan& span, const TextStyle& merged, FT_FaceRec_* face);
    void renderGlyph(FT_LibraryRec_* library, FT_FaceRec_* face, CharacterData& character, int32_t stroke);
    void fillLayer(Pixel32* bitmap, int layer) const;
    bool layout(FT_LibraryRec_* library, const TextStyle& style, const InlineStyleMap& inlineStyles,
                int32_t maxHeight, int32_t wrapWidth);

    Environment m_environment;
    sg::Size m_contentSize;
    TextStyle m_currentStyle;
    int32_t m_alignment = 0;
    std::vector<LineInfo> m_lines;
    int32_t m_padX = 0;
    int32_t m_padY = 0;
    int32_t m_bitmapWidth = 0;
    int32_t m_bitmapHeight = 0;
    int32_t m_contentWidth = 0;
    int32_t m_laidOut = 0;
    float m_widest = 0.0f;
    float m_finishedHeight = 0.0f;
    int32_t m_lineHeight = 0;
    int32_t m_effectiveWrap = 0;
    int32_t m_effectiveMaxHeight = 0;  // characters from this index on are not part of the layout
    std::vector<TextSpan> m_spans;
    std::vector<CharacterData> m_characters;
};

}  // namespace Vrn
