#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "common/DLog.h"
#include "platform/ConvertUtf.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"

namespace sg {

namespace {

AccelerometerDispatcher* g_accelerometer = nullptr;
ControllerConnectionHandler* g_controllers = nullptr;

// ---- fonts

FT_Library freetype() {
    static FT_Library library = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    });
    return library;
}

std::string baseFontName(const std::string& name) {
    std::string base = name;
    const auto slash = base.find_last_of('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    const auto dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
    return base;
}

// A font file shipped with the game, else the best system match for the name, else the system
// default face.
std::string fontFileFor(const std::string& fontName) {
    if (!fontName.empty() && fontName.find('.') != std::string::npos) {
        if (FileUtils* files = FileUtils::getInstance()) {
            const std::string path = files->findPath(fontName);
            if (!path.empty() && files->fileExists(path)) return path;
        }
    }
    if (!FcInit()) return {};
    std::string file;
    const std::string family = baseFontName(fontName);
    FcPattern* pattern = family.empty() ? FcPatternCreate()
                                        : FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

struct Line {
    std::vector<uint32_t> glyphs;
    long width = 0;  // 26.6
};

long advanceOf(FT_Face face, uint32_t code) {
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return 0;
    return face->glyph->advance.x;
}

// Lines broken at newlines and, within maxWidth (26.6), at spaces.
std::vector<Line> layoutLines(FT_Face face, const std::vector<uint32_t>& text, long maxWidth) {
    std::vector<Line> lines(1);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        // The next word with the spaces in front of it.
        size_t end = i;
        while (end < text.size() && text[end] == ' ') ++end;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        long wordWidth = 0;
        for (size_t k = i; k < end; ++k) wordWidth += advanceOf(face, text[k]);
        Line& line = lines.back();
        if (!line.glyphs.empty() && line.width + wordWidth > maxWidth) {
            lines.emplace_back();
            size_t start = i;
            while (start < end && text[start] == ' ') ++start;  // a wrapped line drops its leading blanks
            for (size_t k = start; k < end; ++k) {
                lines.back().glyphs.push_back(text[k]);
                lines.back().width += advanceOf(face, text[k]);
            }
        } else {
            for (size_t k = i; k < end; ++k) line.glyphs.push_back(text[k]);
            line.width += wordWidth;
        }
        i = end;
    }
    return lines;
}

// Premultiplied "source over" of a coverage bitmap in one colour.
void composite(unsigned char* pixels, int width, int height, const FT_Bitmap& bitmap, int left, int top,
               const Color4B& colour) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= height) continue;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column);
            if (x < 0 || x >= width) continue;
            const unsigned coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
            if (coverage == 0) continue;
            const unsigned alpha = colour.a * coverage / 255;
            unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
            const unsigned keep = 255 - alpha;
            p[0] = static_cast<unsigned char>(colour.r * alpha / 255 + p[0] * keep / 255);
            p[1] = static_cast<unsigned char>(colour.g * alpha / 255 + p[1] * keep / 255);
            p[2] = static_cast<unsigned char>(colour.b * alpha / 255 + p[2] * keep / 255);
            p[3] = static_cast<unsigned char>(alpha + p[3] * keep / 255);
        }
    }
}

void drawGlyph(FT_Face face, FT_Stroker stroker, uint32_t code, long penX, int baseline, unsigned char* pixels,
               int width, int height, const Color4B& colour) {
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return;
    if (stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
    FT_Vector origin{penX & 63, 0};
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, 1) == 0) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        composite(pixels, width, height, bitmapGlyph->bitmap, static_cast<int>(penX >> 6) + bitmapGlyph->left,
                  baseline - bitmapGlyph->top, colour);
    }
    FT_Done_Glyph(glyph);
}

}  // namespace

// ---- Device

void Device::setAccelerometerEnabled(bool enabled) { AccelerometerDispatcher::getInstance()->setEnabled(enabled); }

void Device::setAccelerometerInterval(float seconds) { AccelerometerDispatcher::getInstance()->setInterval(seconds); }

Data Device::renderTextToBitmap(const char* text, const FontStyle& style, TextAlignCode align, int& outWidth,
                                int& outHeight, bool& outPremultiplied) {
    Data none;
    if (!text) return none;
    FT_Library library = freetype();
    if (!library || style.fontSize <= 0) return none;
    const std::string file = fontFileFor(style.fontName);
    if (file.empty()) return none;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return none;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.fontSize)) != 0) {
        FT_Done_Face(face);
        return none;
    }

    // The text as code points; an illegal byte sequence renders what came before it.
    const size_t length = std::strlen(text);
    std::vector<uint32_t> codes(length + 1);
    const auto* source = reinterpret_cast<const uint8_t*>(text);
    uint32_t* target = codes.data();
    convertUtf8ToUtf32(&source, source + length, &target, codes.data() + codes.size(), lenientConversion);
    codes.resize(static_cast<size_t>(target - codes.data()));

    const unsigned cw = style.dimensions.width > 0 ? static_cast<unsigned>(style.dimensions.width) : 0u;
    const unsigned ch = style.dimensions.height > 0 ? static_cast<unsigned>(style.dimensions.height) : 0u;
    const long limit = cw == 0 ? LONG_MAX / 2 : static_cast<long>(cw) * 64;
    const std::vector<Line> lines = layoutLines(face, codes, limit);
    const long lineHeight = (face->size->metrics.height + 63) / 64;
    const long ascender = (face->size->metrics.ascender + 63) / 64;
    long widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const unsigned tw = static_cast<unsigned>((widest + 63) / 64);
    const unsigned th = static_cast<unsigned>(lineHeight * static_cast<long>(lines.size()));
    const int vertical = align >> 4;
    const int horizontal = align & 0x0F;

    int offset = 0;
    if (ch > th && vertical != 1) offset = static_cast<int>(vertical == 3 ? (ch - th) / 2 : ch - th);
    unsigned W = (cw > tw && cw != 0) ? cw : tw;
    unsigned H = (ch > th && ch != 0) ? ch : th;
    int s = 0;
    if (style.strokeEnabled) {
        s = static_cast<int>(std::ceil(style.strokeSize));
        W += 2 * static_cast<unsigned>(s);
        H += 2 * static_cast<unsigned>(s);
    }
    if (W == 0 || H == 0 || W >= 32768 || H >= 32768) {
        FT_Done_Face(face);
        return none;
    }
    const size_t bytes = static_cast<size_t>(W) * H * 4;
    auto* pixels = static_cast<unsigned char*>(std::calloc(bytes, 1));
    if (!pixels) {
        FT_Done_Face(face);
        return none;
    }

    FT_Stroker stroker = nullptr;
    if (style.strokeEnabled && style.strokeSize > 0 && FT_Stroker_New(library, &stroker) == 0) {
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(style.strokeSize * 32.0f), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
    for (int pass = stroker ? 0 : 1; pass < 2; ++pass) {
        const Color4B colour = pass == 0 ? style.strokeColor : style.fillColor;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const long lineWidth = (line.width + 63) / 64;
            long x = 0;
            if (horizontal == 3)
                x = (static_cast<long>(W) - lineWidth) / 2;
            else if (horizontal == 2)
                x = static_cast<long>(W) - lineWidth;
            long pen = x * 64;
            const int baseline = s + offset + static_cast<int>(lineHeight * static_cast<long>(i) + ascender);
            for (uint32_t code : line.glyphs) {
                drawGlyph(face, pass == 0 ? stroker : nullptr, code, pen, baseline, pixels, static_cast<int>(W),
                          static_cast<int>(H), colour);
                pen += advanceOf(face, code);
            }
        }
    }
    if (stroker) FT_Stroker_Done(stroker);
    FT_Done_Face(face);

    outWidth = static_cast<int16_t>(W);
    outHeight = static_cast<int16_t>(H);
    outPremultiplied = true;
    Data data;
    data.adopt(pixels, static_cast<ptrdiff_t>(bytes));
    return data;
}

// ---- accelerometer

AccelerometerDispatcher* AccelerometerDispatcher::getInstance() {
    if (!g_accelerometer) g_accelerometer = new AccelerometerDispatcher();
    return g_accelerometer;
}

void AccelerometerDispatcher::destroyInstance() {
    delete g_accelerometer;
    g_accelerometer = nullptr;
}

void AccelerometerDispatcher::onSample(double x, double y, double z, double timestamp) {
    if (!m_enabled) return;
    Acceleration sample(x, y, z, timestamp);
    switch (m_orientation) {
        case InterfaceOrientation::Portrait: break;
        case InterfaceOrientation::PortraitUpsideDown:
            sample.x = -y;
            sample.y = -x;
            break;
        case InterfaceOrientation::LandscapeRight:
            sample.x = -y;
            sample.y = x;
            break;
        case InterfaceOrientation::LandscapeLeft:
            sample.x = y;
            sample.y = -x;
            break;
        default: {
            const std::string message =
                Vrn::Log::formatAssertion("unknow orientation", "lib/kestrin/lib/scene/platform/ios/Device-ios", 0);
            Vrn::Log::raiseAssertion(message, "lib/kestrin/lib/scene/platform/ios/Device-ios", 0);
        }
    }
    auto* event = new EventAcceleration(sample);
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) dispatcher->dispatchEvent(event);
    event->release();
}

// ---- controllers

ControllerConnectionHandler* ControllerConnectionHandler::getInstance() {
    if (!g_controllers) g_controllers = new ControllerConnectionHandler();
    return g_controllers;
}

void ControllerConnectionHandler::destroyInstance() {
    delete g_controllers;
    g_controllers = nullptr;
}

void ControllerConnectionHandler::observerConnection(const Callback& connected, const Callback& disconnected) {
    m_connected = connected;
    m_disconnected = disconnected;
}

void ControllerConnectionHandler::onControllerConnected(void* controller) {
    if (m_connected) m_connected(controller);
}

void ControllerConnectionHandler::onControllerDisconnected(void* controller) {
    if (m_disconnected) m_disconnected(controller);
}

}  // namespace sg
