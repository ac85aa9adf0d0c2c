#include "TextTestSupport.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "base/Configuration.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "renderer/GLDriverQuery.h"
#include "support/GLContext.h"

namespace texttest {

namespace {

class Driver : public sg::GraphicsDriverQuery {
public:
    const char* getString(uint32_t) const override { return "test"; }
    int32_t getInteger(uint32_t name) const override { return name == 0x0D33 ? 4096 : 8; }
};

}  // namespace

void ensureGL() {
    static auto* context = new Vrn::TestSupport::GLContext(64, 64);
    context->makeCurrent();
    static bool probed = [] {
        sg::Configuration::getInstance()->probeGraphicsDriver(Driver());
        return true;
    }();
    (void)probed;
    sg::Director::getInstance()->getEventDispatcher()->setDispatchEnabled(true);
}

std::string shippedFont() {
    const char* root = std::getenv("KESTRIN_SOURCE_DIR");
    return std::string(root ? root : ".") + "/resources/fonts/DejaVuSans.ttf";
}

void writePng(const std::string& path, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 4, 255);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace texttest
