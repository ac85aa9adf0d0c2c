#include "view/SharedFontData.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "common/CLog.h"
#include "common/StringUtils.h"
#include "core/FileCacheManager.h"
#include "view/FontRegistry.h"

namespace Vrn::SharedFontData {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, FontFaceEntry> entries;
    bool stale = false;
};

// Kept for the process: the glyph worker may still render while statics are destroyed at exit.
Cache& cache()
{
    static Cache* instance = new Cache();
    return *instance;
}

}  // namespace

FT_LibraryRec_* getLibrary()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) return FT_Library(nullptr);
        return made;
    }();
    return library;
}

Face loadFace(const std::shared_ptr<std::string>& bytes)
{
    if (!bytes || bytes->empty() || !getLibrary()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(getLibrary(), reinterpret_cast<const FT_Byte*>(bytes->data()), FT_Long(bytes->size()), 0,
                           &face) != 0)
        return nullptr;
    // The deleter keeps the bytes alive as long as the face.
    return Face(face, [bytes](FT_Face f) { FT_Done_Face(f); });
}

Face getFace(const std::string& fontName)
{
    Cache& c = cache();
    std::map<std::string, FontFaceEntry> dropped;  // released after the lock, on this thread
    Face face;
    {
        std::lock_guard lock(c.mutex);
        if (c.stale) {
            dropped.swap(c.entries);
            c.stale = false;
        }
        auto it = c.entries.find(fontName);
        if (it == c.entries.end()) {
            FontFaceEntry entry;
            entry.fileBytes = std::make_shared<std::string>();
            const FontFace resolved = FontRegistry::getFontFace(fontName);
            if (!FileCacheManager::getInstance().readFile(*entry.fileBytes, resolved.path)) entry.fileBytes->clear();
            entry.face = loadFace(entry.fileBytes);
            it = c.entries.emplace(fontName, std::move(entry)).first;
        }
        face = it->second.face;
    }
    if (!face) VRN_CLOG_NAMED("SharedFontData", "Font Face not found for font %s", fontName.c_str());
    return face;
}

void clearFaces()
{
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.stale = true;
}

std::size_t cachedFaceCount()
{
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.stale ? 0 : c.entries.size();
}

}  // namespace Vrn::SharedFontData
