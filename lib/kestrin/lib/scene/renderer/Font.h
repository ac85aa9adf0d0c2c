#pragma once
// The base of the label fonts: which set of glyphs the font's atlas is prepared with.

#include <string>

#include "base/Ref.h"

namespace sg {

class Font : public Ref {
public:
    enum class GlyphCollection : int { Dynamic = 0, Basic = 1, Extended = 2, Custom = 3 };

    ~Font() override;

    virtual void createFontAtlas() = 0;
    // Kerning per character of the UTF-16 text (new[]), the count through outCount.
    virtual int* getHorizontalKerningForText(const std::u16string& text, int& outCount) const = 0;
    // The custom text when set, else the preset text of Basic or Extended, else null.
    virtual const char* getCurrentGlyphCollection() const;
    virtual int getFontMaxHeight() const { return 0; }

    // Drops any custom text; keeps a copy of text unless kind is Basic or Extended.
    void setCurrentGlyphCollection(GlyphCollection kind, const char* text = nullptr);
    GlyphCollection getGlyphCollectionKind() const { return m_glyphCollection; }

    static const char* basicGlyphs();
    static const char* extendedGlyphs();

protected:
    Font() = default;

private:
    GlyphCollection m_glyphCollection = GlyphCollection::Extended;
    char* m_customGlyphs = nullptr;
};

}  // namespace sg
