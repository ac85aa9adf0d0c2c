#pragma once
// The process-wide FreeType library and one face per font name, made from the whole font file
// held in memory. Renders run on the glyph worker; a reload of the font map (main thread) only
// marks the cache stale, and the worker drops the old faces at its next look-up, so a face is
// never freed under a running render.

#include <map>
#include <memory>
#include <mutex>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Vrn::SharedFontData {

using Face = std::shared_ptr<FT_FaceRec_>;

struct FontFaceEntry {
    std::shared_ptr<std::string> fileBytes;
    Face face;
};

// Created on first use, never released; null when FreeType failed to start.
FT_LibraryRec_* getLibrary();
// The face of a font name (read through the registry and the file cache on first request);
// null, with a content error on every request, when it cannot be made.
Face getFace(const std::string& fontName);
// Forgets every face; faces are released at the next look-up on the rendering thread, and only
// when no render holds them.
void clearFaces();
// A face over the bytes (kept alive with it); null for empty bytes or a file FreeType rejects.
Face loadFace(const std::shared_ptr<std::string>& bytes);

// Entries in the cache (tests).
std::size_t cachedFaceCount();

}  // namespace Vrn::SharedFontData
