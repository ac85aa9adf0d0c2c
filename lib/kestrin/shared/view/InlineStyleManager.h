#pragma once
// The process-wide inline styles and font maps, read once from "GlobalInlineStyles.json": each
// top-level object is a style (the first definition of a name wins), "font-map" holds named
// tables from a font to its replacement. Built on first use (usually on the glyph worker) and
// only read afterwards.

#include <map>
#include <optional>
#include <string>

#include "view/InlineStyle.h"

namespace Vrn {

class InlineStyleManager {
public:
    static InlineStyleManager& getInstance();

    bool hasStyle(const std::string& name) const;
    // Fatal for a missing name; callers ask hasStyle first.
    const InlineStyle& getStyle(const std::string& name) const;
    // None when the style names no font map; else the mapped font (or the font unchanged).
    std::optional<std::string> mapFont(const InlineStyle& style, const std::string& font) const;
    std::string lookupFontMap(const std::string& mapName, const std::string& font) const;

    // Reads the file's document (exposed for tests).
    void load(const class JsonMap& document);

private:
    InlineStyleManager();

    std::map<std::string, InlineStyle> m_styleCache;
    std::map<std::string, std::map<std::string, std::string>> m_fontMaps;
};

}  // namespace Vrn
