#include "ViewTestSupport.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <iterator>
#include <zlib.h>

#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "base/Scheduler.h"
#include "common/CLog.h"
#include "core/FileCacheManager.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "view/ScreenScale.h"

namespace viewtest {
namespace {

void put32(std::string& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 0xFF));
}

void chunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

}  // namespace

namespace {
std::map<std::string, int> countsByFormat()
{
    std::map<std::string, int> counts;
    for (const auto& [entry, count] : Vrn::CLog::registry()) counts[entry.format] += count;
    return counts;
}
}  // namespace

ContentErrors::ContentErrors() : m_before(countsByFormat()) {}

int ContentErrors::count(const std::string& format) const
{
    const auto now = countsByFormat();
    const auto after = now.find(format);
    const auto before = m_before.find(format);
    return (after == now.end() ? 0 : after->second) - (before == m_before.end() ? 0 : before->second);
}

void writeCacheFile(const std::string& name, const std::string& bytes)
{
    ASSERT_TRUE(Vrn::FileCacheManager::getInstance().writeFile(bytes, name)) << name;
}

void installTestFont(const std::string& name)
{
    if (!Vrn::FileCacheManager::getInstance().getFullPath(name).empty()) return;
    const char* root = std::getenv("KESTRIN_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/resources/fonts/DejaVuSans.ttf", std::ios::binary);
    ASSERT_TRUE(in.good());
    writeCacheFile(name, std::string(std::istreambuf_iterator<char>(in), {}));
}

void writePng(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    writePngPattern(name, width, height, [=](int, int) { return Rgba{r, g, b, a}; });
}

void writePngPattern(const std::string& name, int width, int height, const std::function<Rgba(int x, int y)>& pixel)
{
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            raw += {char(p.r), char(p.g), char(p.b), char(p.a)};
        }
    }
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    packed.resize(size);
    std::string header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header += {char(8), char(6), char(0), char(0), char(0)};
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    writeCacheFile(name, png);
}

Vrn::TestSupport::GLContext& ViewTest::context()
{
    static auto* shared = new Vrn::TestSupport::GLContext(64, 64);
    return *shared;
}

void ViewTest::setUpStage(float frameWidth, float frameHeight)
{
    context().makeCurrent();
    Vrn::FileCacheManager::getInstance();  // also the foundation's file reader
    director = sg::Director::getInstance();
    view = new TestView(frameWidth, frameHeight);
    director->attachGLView(view);
    view->release();
    director->setContentScale(1.0f);
    director->setWindowSize(sg::Size(64.0f, 64.0f));
    sg::GL::resetStateCache();
    director->setProjectionMode(sg::Director::Projection2D);
    renderer = director->getRenderer();
    renderer->initGLView();
    renderer->setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, 64, 64);
    Vrn::ScreenScale::testing::reset();
}

void ViewTest::TearDown()
{
    renderer->clean();
    director->attachGLView(nullptr);
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    sg::GLProgramStateCache::destroyInstance();
    sg::GLProgramCache::destroyInstance();
    sg::GL::resetStateCache();
    Vrn::ScreenScale::testing::reset();
}

void ViewTest::drawFrame(sg::Node* root)
{
    renderer->clear();
    root->visitNode(renderer, sg::Mat4::IDENTITY, sg::VisitFlagTransform);
    renderer->render();
    renderer->clean();
}

std::vector<uint8_t> ViewTest::pixel(int x, int y) const
{
    return context().readPixels(x, y, 1, 1);
}

void ViewTest::tick(float seconds)
{
    director->getScheduler()->tick(seconds);
}

bool ViewTest::waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 400; ++i) {
        tick(0.0f);
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace viewtest
