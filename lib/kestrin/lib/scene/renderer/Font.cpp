#include "renderer/Font.h"

#include <cstring>
#include <string>

namespace sg {

namespace {

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string makeBasic() {
    std::string s;
    for (unsigned c = 0x21; c <= 0x7E; ++c) appendUtf8(s, c);
    s.push_back(' ');
    return s;
}

// Quotation mark and exclamation mark come first, in that order.
std::string makeExtended() {
    std::string s = "\"!";
    for (unsigned c = 0x23; c <= 0x7E; ++c) appendUtf8(s, c);
    for (unsigned c = 0xA1; c <= 0xFE; ++c) appendUtf8(s, c);
    s.push_back(' ');
    return s;
}

}  // namespace

const char* Font::basicGlyphs() {
    static const std::string text = makeBasic();
    return text.c_str();
}

const char* Font::extendedGlyphs() {
    static const std::string text = makeExtended();
    return text.c_str();
}

Font::~Font() { delete[] m_customGlyphs; }

const char* Font::getCurrentGlyphCollection() const {
    if (m_customGlyphs) return m_customGlyphs;
    if (m_glyphCollection == GlyphCollection::Extended) return extendedGlyphs();
    if (m_glyphCollection == GlyphCollection::Basic) return basicGlyphs();
    return nullptr;
}

void Font::setCurrentGlyphCollection(GlyphCollection kind, const char* text) {
    delete[] m_customGlyphs;
    m_customGlyphs = nullptr;
    if (kind != GlyphCollection::Basic && kind != GlyphCollection::Extended && text) {
        const size_t length = std::strlen(text);
        m_customGlyphs = new char[length + 2];
        std::memcpy(m_customGlyphs, text, length);
        m_customGlyphs[length] = '\0';
        m_customGlyphs[length + 1] = '\0';
    }
    m_glyphCollection = kind;
}

}  // namespace sg
