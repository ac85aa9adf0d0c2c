#include "2d/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>

#include "2d/FontAtlas.h"
#include "base/Director.h"
#include "platform/Data.h"
#include "platform/FileUtils.h"
#include "platform/UnicodeUtils.h"

namespace sg {

namespace {

FT_Library library = nullptr;
bool libraryStarted = false;

bool startLibrary() {
    if (libraryStarted) return true;
    if (FT_Init_FreeType(&library) != 0) return false;
    libraryStarted = true;
    return true;
}

struct CachedFile {
    Data bytes;
    unsigned users = 0;
};

std::unordered_map<std::string, CachedFile>& fileCache() {
    static auto* cache = [] {
        auto* c = new std::unordered_map<std::string, CachedFile>();
        c->max_load_factor(1.0f);
        return c;
    }();
    return *cache;
}

float contentScale() { return Director::getInstance()->getContentScale(); }

// ---- anti-aliased Euclidean distance transform (Gustavson and Strand) ----

constexpr double kSqrt2 = 1.4142136;
constexpr double kUnknown = 1000000.0;

void computeGradient(const double* img, int w, int h, double* gx, double* gy) {
    for (int i = 1; i < h - 1; ++i) {
        for (int j = 1; j < w - 1; ++j) {
            const int k = i * w + j;
            if (img[k] > 0.0 && img[k] < 1.0) {
                gx[k] = -img[k - w - 1] - kSqrt2 * img[k - 1] - img[k + w - 1] + img[k - w + 1] +
                        kSqrt2 * img[k + 1] + img[k + w + 1];
                gy[k] = -img[k - w - 1] - kSqrt2 * img[k - w] - img[k - w + 1] + img[k + w - 1] +
                        kSqrt2 * img[k + w] + img[k + w + 1];
                double length = gx[k] * gx[k] + gy[k] * gy[k];
                if (length > 0.0) {
                    length = std::sqrt(length);
                    gx[k] /= length;
                    gy[k] /= length;
                }
            }
        }
    }
}

// Distance from the centre of a pixel of coverage a to the edge running along the gradient.
double edgeDistance(double gx, double gy, double a) {
    if (gx == 0.0 || gy == 0.0) return 0.5 - a;
    double length = std::sqrt(gx * gx + gy * gy);
    if (length > 0.0) {
        gx /= length;
        gy /= length;
    }
    gx = std::fabs(gx);
    gy = std::fabs(gy);
    if (gx < gy) std::swap(gx, gy);
    const double a1 = 0.5 * gy / gx;
    if (a < a1) return 0.5 * (gx + gy) - std::sqrt(2.0 * gx * gy * a);
    if (a < 1.0 - a1) return (0.5 - a) * gx;
    return -0.5 * (gx + gy) + std::sqrt(2.0 * gx * gy * (1.0 - a));
}

double edgePixelDistance(const double* img, const double* gx, const double* gy, int w, int c, int xc, int yc,
                         int xi, int yi) {
    const int closest = c - xc - yc * w;
    double a = std::clamp(img[closest], 0.0, 1.0);
    if (a == 0.0) return kUnknown;
    const double dx = xi;
    const double dy = yi;
    const double di = std::sqrt(dx * dx + dy * dy);
    const double df = di == 0.0 ? edgeDistance(gx[closest], gy[closest], a) : edgeDistance(dx, dy, a);
    return di + df;
}

void distanceTransform(const double* img, const double* gx, const double* gy, int w, int h, int* distX, int* distY,
                       double* dist) {
    const int n = w * h;
    for (int i = 0; i < n; ++i) {
        distX[i] = 0;
        distY[i] = 0;
        if (img[i] <= 0.0) {
            dist[i] = kUnknown;
        } else if (img[i] < 1.0) {
            dist[i] = edgeDistance(gx[i], gy[i], img[i]);
        } else {
            dist[i] = 0.0;
        }
    }
    constexpr double kEpsilon = 1e-3;
    bool changed;
    // Tries the neighbour at offset (ox, oy): the pixel takes the neighbour's closest edge pixel.
    auto tryNeighbour = [&](int i, int ox, int oy) {
        const int c = i + ox + oy * w;
        const int newX = distX[c] - ox;
        const int newY = distY[c] - oy;
        const double candidate = edgePixelDistance(img, gx, gy, w, c, distX[c], distY[c], newX, newY);
        if (candidate < dist[i] - kEpsilon) {
            distX[i] = newX;
            distY[i] = newY;
            dist[i] = candidate;
            changed = true;
        }
    };
    do {
        changed = false;
        for (int y = 1; y < h; ++y) {
            int i = y * w;
            if (dist[i] > 0.0) {
                tryNeighbour(i, 0, -1);
                if (w > 1) tryNeighbour(i, 1, -1);
            }
            for (int x = 1; x < w - 1; ++x) {
                i = y * w + x;
                if (dist[i] <= 0.0) continue;
                tryNeighbour(i, -1, 0);
                tryNeighbour(i, -1, -1);
                tryNeighbour(i, 0, -1);
                tryNeighbour(i, 1, -1);
            }
            if (w > 1) {
                i = y * w + w - 1;
                if (dist[i] > 0.0) {
                    tryNeighbour(i, -1, 0);
                    tryNeighbour(i, -1, -1);
                    tryNeighbour(i, 0, -1);
                }
            }
            for (int x = w - 2; x >= 0; --x) {
                i = y * w + x;
                if (dist[i] > 0.0) tryNeighbour(i, 1, 0);
            }
        }
        for (int y = h - 2; y >= 0; --y) {
            int i = y * w + w - 1;
            if (dist[i] > 0.0) {
                tryNeighbour(i, 0, 1);
                if (w > 1) tryNeighbour(i, -1, 1);
            }
            for (int x = w - 2; x >= 1; --x) {
                i = y * w + x;
                if (dist[i] <= 0.0) continue;
                tryNeighbour(i, 1, 0);
                tryNeighbour(i, 1, 1);
                tryNeighbour(i, 0, 1);
                tryNeighbour(i, -1, 1);
            }
            if (w > 1) {
                i = y * w;
                if (dist[i] > 0.0) {
                    tryNeighbour(i, 1, 0);
                    tryNeighbour(i, 1, 1);
                    tryNeighbour(i, 0, 1);
                }
            }
            for (int x = 1; x < w; ++x) {
                i = y * w + x;
                if (dist[i] > 0.0) tryNeighbour(i, -1, 0);
            }
        }
    } while (changed);
}

}  // namespace

FontFreeType* FontFreeType::make(const std::string& file, int size, int glyphs, const char* customGlyphs,
                                 bool distanceField, int outlineSize) {
    auto* font = new (std::nothrow) FontFreeType(distanceField, outlineSize);
    if (!font) return nullptr;
    font->setGlyphSet(glyphs, customGlyphs);
    if (!font->openFace(file, size)) {
        delete font;
        return nullptr;
    }
    return font;
}

FontFreeType::FontFreeType(bool distanceField, int outlineSizeArg) : distanceField(distanceField) {
    if (outlineSizeArg <= 0) return;
    outlineSize = static_cast<float>(outlineSizeArg) * contentScale();
    if (!startLibrary()) return;
    if (FT_Stroker_New(library, &stroker) != 0) {
        stroker = nullptr;
        return;
    }
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlineSize * 64.0f), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
}

FontFreeType::~FontFreeType() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (fileHeld) {
        auto found = fileCache().find(fontName);
        if (found != fileCache().end() && --found->second.users == 0) fileCache().erase(found);
    }
}

void FontFreeType::setGlyphSet(int glyphs, const char* customText) {
    setCurrentGlyphCollection(static_cast<GlyphCollection>(glyphs), customText);
}

void FontFreeType::createFontAtlas() {
    // Atlases of this font come from makeAtlas, called by the atlas cache that owns them.
}

bool FontFreeType::openFace(const std::string& file, int size) {
    fontName = file;
    auto& cache = fileCache();
    auto found = cache.find(file);
    if (found != cache.end()) {
        ++found->second.users;
    } else {
        Data bytes = FileUtils::getInstance()->readBytes(file);
        if (bytes.isEmpty()) return false;
        CachedFile entry;
        entry.bytes = std::move(bytes);
        entry.users = 1;
        found = cache.emplace(file, std::move(entry)).first;
    }
    fileHeld = true;
    if (!startLibrary()) return false;
    FT_Face opened = nullptr;
    if (FT_New_Memory_Face(library, found->second.bytes.getBytes(), static_cast<FT_Long>(found->second.bytes.getSize()),
                           0, &opened) != 0) {
        return false;
    }
    const auto charSize = static_cast<FT_F26Dot6>(static_cast<float>(size) * 64.0f * contentScale());
    if (FT_Select_Charmap(opened, FT_ENCODING_UNICODE) != 0 || FT_Set_Char_Size(opened, charSize, charSize, 72, 72) != 0) {
        FT_Done_Face(opened);
        return false;
    }
    face = opened;
    return true;
}

unsigned FontFreeType::fileUsers(const std::string& file) {
    auto found = fileCache().find(file);
    return found == fileCache().end() ? 0u : found->second.users;
}

void FontFreeType::shutdownLibrary() {
    if (!libraryStarted) return;
    FT_Done_FreeType(library);
    library = nullptr;
    libraryStarted = false;
}

FontAtlas* FontFreeType::makeAtlas() {
    auto* atlas = new (std::nothrow) FontAtlas(this);
    if (!atlas) return nullptr;
    if (getGlyphCollectionKind() != GlyphCollection::Dynamic) {
        if (const char* glyphs = glyphSetText()) {
            std::u16string text;
            if (StringUtils::utf8ToUtf16(glyphs, text)) atlas->prepareLetters(text);
        }
    }
    release();
    return atlas;
}

int* FontFreeType::kerningForText(const std::u16string& text, int& count) const {
    if (!face) return nullptr;
    count = static_cast<int>(text.size());
    if (count == 0) return nullptr;
    int* kerning = new (std::nothrow) int[count]();
    if (!kerning) return nullptr;
    if (FT_HAS_KERNING(face) && count > 1) {
        for (int i = 1; i < count; ++i) kerning[i] = kerningForPair(text[i - 1], text[i]);
    }
    return kerning;
}

int FontFreeType::kerningForPair(char16_t first, char16_t second) const {
    if (!face) return 0;
    const FT_UInt a = FT_Get_Char_Index(face, first);
    const FT_UInt b = FT_Get_Char_Index(face, second);
    if (a == 0 || b == 0) return 0;
    FT_Vector delta;
    if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return static_cast<int>(delta.x >> 6);
}

int FontFreeType::maxHeight() const { return face ? static_cast<int>(face->size->metrics.height >> 6) : 0; }

int FontFreeType::ascender() const { return face ? static_cast<int>(face->size->metrics.ascender / 64) : 0; }

unsigned char* FontFreeType::renderGlyph(char16_t character, int& width, int& height, Rect& rect, int& advance) {
    auto fail = [&]() -> unsigned char* {
        rect.size = Size(0, 0);
        advance = 0;
        return nullptr;
    };
    if (!face) return fail();
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0) return fail();
    const FT_Int32 flags = distanceField ? (FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT | FT_LOAD_NO_HINTING)
                                         : (FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT);
    if (FT_Load_Glyph(face, index, flags) != 0) return fail();

    const FT_GlyphSlot slot = face->glyph;
    rect.origin.x = static_cast<float>(slot->metrics.horiBearingX >> 6);
    rect.origin.y = static_cast<float>(-(slot->metrics.horiBearingY >> 6));
    rect.size.width = static_cast<float>(slot->metrics.width >> 6);
    rect.size.height = static_cast<float>(slot->metrics.height >> 6);
    advance = static_cast<int>(slot->metrics.horiAdvance >> 6);
    width = static_cast<int>(slot->bitmap.width);
    height = static_cast<int>(slot->bitmap.rows);
    if (width <= 0 || height <= 0 || !slot->bitmap.buffer) {
        width = height = 0;
        if (outlineSize <= 0.0f) return nullptr;
    }

    // Rows as FreeType padded them, packed to width bytes each.
    unsigned char* glyphBits = slot->bitmap.buffer;
    const int pitch = slot->bitmap.pitch;
    if (glyphBits && pitch != width) {
        packed.assign(static_cast<size_t>(width) * height, 0);
        for (int row = 0; row < height; ++row) {
            const unsigned char* source =
                pitch > 0 ? glyphBits + row * pitch : glyphBits + (height - 1 - row) * -pitch;
            std::memcpy(packed.data() + static_cast<size_t>(row) * width, source, static_cast<size_t>(width));
        }
        glyphBits = packed.data();
    }
    if (outlineSize <= 0.0f) return glyphBits;

    std::vector<unsigned char> glyphCopy(glyphBits, glyphBits + static_cast<size_t>(width) * height);
    const int glyphWidth = width;
    const int glyphHeight = height;
    long box[4] = {0, 0, 0, 0};
    unsigned char* stroke = renderGlyphOutline(character, box);
    if (!stroke) return fail();
    const int strokeWidth = static_cast<int>((box[2] - box[0]) >> 6);
    const int strokeHeight = static_cast<int>((box[3] - box[1]) >> 6);
    const int blendWidth = std::max(strokeWidth, glyphWidth);
    const int blendHeight = std::max(strokeHeight, glyphHeight);
    auto* blend = new (std::nothrow) unsigned char[static_cast<size_t>(blendWidth) * blendHeight * 2]();
    if (!blend) {
        delete[] stroke;
        return fail();
    }
    const int strokeLeft = (blendWidth - strokeWidth) / 2;
    const int strokeTop = (blendHeight - strokeHeight) / 2;
    for (int row = 0; row < strokeHeight; ++row) {
        for (int column = 0; column < strokeWidth; ++column) {
            blend[((strokeTop + row) * blendWidth + strokeLeft + column) * 2] = stroke[row * strokeWidth + column];
        }
    }
    const int glyphLeft = (blendWidth - glyphWidth) / 2;
    const int glyphTop = (blendHeight - glyphHeight) / 2;
    for (int row = 0; row < glyphHeight; ++row) {
        for (int column = 0; column < glyphWidth; ++column) {
            blend[((glyphTop + row) * blendWidth + glyphLeft + column) * 2 + 1] = glyphCopy[row * glyphWidth + column];
        }
    }
    delete[] stroke;
    advance += static_cast<int>(2.0f * outlineSize);
    rect.size = Size(static_cast<float>(blendWidth), static_cast<float>(blendHeight));
    width = blendWidth;
    height = blendHeight;
    return blend;
}

unsigned char* FontFreeType::renderGlyphOutline(char16_t character, long box[4]) {
    if (!face || !stroker) return nullptr;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return nullptr;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return nullptr;
    FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
    if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        FT_Done_Glyph(glyph);
        return nullptr;
    }
    FT_Outline* outline = &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
    FT_BBox bbox;
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_GRIDFIT, &bbox);
    box[0] = bbox.xMin;
    box[1] = bbox.yMin;
    box[2] = bbox.xMax;
    box[3] = bbox.yMax;
    const int width = static_cast<int>((bbox.xMax - bbox.xMin) >> 6);
    const int rows = static_cast<int>((bbox.yMax - bbox.yMin) >> 6);
    auto* bits = new (std::nothrow) unsigned char[static_cast<size_t>(std::max(width, 1)) * std::max(rows, 1)]();
    if (!bits) {
        FT_Done_Glyph(glyph);
        return nullptr;
    }
    if (width > 0 && rows > 0) {
        FT_Outline_Translate(outline, -bbox.xMin, -bbox.yMin);
        FT_Bitmap target;
        std::memset(&target, 0, sizeof(target));
        target.width = static_cast<unsigned>(width);
        target.rows = static_cast<unsigned>(rows);
        target.pitch = width;
        target.buffer = bits;
        target.num_grays = 256;
        target.pixel_mode = FT_PIXEL_MODE_GRAY;
        FT_Raster_Params params;
        std::memset(&params, 0, sizeof(params));
        params.target = &target;
        params.flags = FT_RASTER_FLAG_AA;
        FT_Outline_Render(library, outline, &params);
    }
    FT_Done_Glyph(glyph);
    return bits;
}

unsigned char* FontFreeType::makeDistanceField(const unsigned char* bitmap, int width, int height) {
    const int w = width + 2 * kDistanceFieldSpread;
    const int h = height + 2 * kDistanceFieldSpread;
    const size_t n = static_cast<size_t>(w) * h;
    std::vector<double> data(n, 0.0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            data[static_cast<size_t>(y) * w + kDistanceFieldSpread + x] = bitmap[y * width + x] / 255.0;
        }
    }
    std::vector<double> gx(n, 0.0), gy(n, 0.0), outside(n, 0.0), inside(n, 0.0);
    std::vector<int> distX(n), distY(n);
    computeGradient(data.data(), w, h, gx.data(), gy.data());
    distanceTransform(data.data(), gx.data(), gy.data(), w, h, distX.data(), distY.data(), outside.data());
    for (double& d : outside) d = std::max(d, 0.0);
    for (double& d : data) d = 1.0 - d;
    std::fill(gx.begin(), gx.end(), 0.0);
    std::fill(gy.begin(), gy.end(), 0.0);
    computeGradient(data.data(), w, h, gx.data(), gy.data());
    distanceTransform(data.data(), gx.data(), gy.data(), w, h, distX.data(), distY.data(), inside.data());
    for (double& d : inside) d = std::max(d, 0.0);

    auto* out = new (std::nothrow) unsigned char[n];
    if (!out) return nullptr;
    for (size_t i = 0; i < n; ++i) {
        const double value = std::clamp(128.0 - 16.0 * (outside[i] - inside[i]), 0.0, 255.0);
        out[i] = static_cast<unsigned char>(value);
    }
    return out;
}

void FontFreeType::copyGlyphToPage(unsigned char* page, int pageRows, int x, int y, unsigned char* bitmap, int width,
                                   int height) {
    constexpr int kPageWidth = FontAtlas::kPageSize;
    // Rows and columns outside the page are left out.
    auto rowsFitting = [&](int rows) { return std::max(0, std::min(rows, pageRows - y)); };
    auto columnsFitting = [&](int columns) { return std::max(0, std::min(columns, kPageWidth - x)); };
    if (distanceField) {
        unsigned char* field = makeDistanceField(bitmap, width, height);
        if (!field) return;
        const int w = width + 2 * kDistanceFieldSpread;
        const int rows = rowsFitting(height + 2 * kDistanceFieldSpread);
        const int columns = columnsFitting(w);
        for (int row = 0; row < rows; ++row) {
            std::memcpy(page + static_cast<size_t>(y + row) * kPageWidth + x, field + static_cast<size_t>(row) * w,
                        static_cast<size_t>(columns));
        }
        delete[] field;
    } else if (outlineSize > 0.0f) {
        const int rows = rowsFitting(height);
        const int columns = columnsFitting(width);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const size_t target = (static_cast<size_t>(y + row) * kPageWidth + x + column) * 2;
                const size_t source = (static_cast<size_t>(row) * width + column) * 2;
                page[target] = bitmap[source];
                page[target + 1] = bitmap[source + 1];
            }
        }
        delete[] bitmap;
    } else {
        const int rows = rowsFitting(height);
        const int columns = columnsFitting(width);
        for (int row = 0; row < rows; ++row) {
            std::memcpy(page + static_cast<size_t>(y + row) * kPageWidth + x, bitmap + static_cast<size_t>(row) * width,
                        static_cast<size_t>(columns));
        }
    }
}

}  // namespace sg
