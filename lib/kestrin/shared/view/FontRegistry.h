#pragma once
// Font names resolved to faces: the configuration section "FontMap" can send a name to another
// face (per locale through a localisation token), list fallback faces and give each name a
// buffer padding. Resolutions are cached until the font map is loaded again. The maps are read
// by the main thread and the glyph worker, so one lock guards them.

#include <cstdint>
#include <string>

#include "common/JsonMap.h"
#include "view/FontFace.h"

namespace Vrn::FontRegistry {

// Rebuilds the registry from "FontMap" (starting from empty maps) and empties the shared font
// data's faces.
void loadFontMap();

// The face of a name; never fails (the default face when nothing resolves). A copy, so it stays
// valid across a reload.
FontFace getFontFace(const std::string& name);

// The steps of loadFontMap.
void registerFont(const std::string& key, const std::string& faceName, const JsonArray& variants, int32_t padding);
JsonArray getLocalizableArray(const JsonMap& entry, const std::string& key, const JsonArray& fallback);

// Whether a face name is available: the file cache knows a file of exactly that name.
bool fontExists(const std::string& name);

}  // namespace Vrn::FontRegistry
