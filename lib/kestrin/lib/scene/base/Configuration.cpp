#include "base/Configuration.h"

#include <new>

#include "renderer/GLDriverQuery.h"

namespace sg {

namespace {
Configuration* g_configuration = nullptr;

// GL enums the probe asks for.
constexpr uint32_t kGlVendor = 0x1F00;
constexpr uint32_t kGlRenderer = 0x1F01;
constexpr uint32_t kGlVersion = 0x1F02;
constexpr uint32_t kGlExtensions = 0x1F03;
constexpr uint32_t kGlMaxTextureSize = 0x0D33;
constexpr uint32_t kGlMaxCombinedTextureImageUnits = 0x8B4D;
constexpr uint32_t kGlMaxSamplesApple = 0x8D57;

constexpr const char* kEngineVersion = "sg 1.0";
}  // namespace

Configuration::Configuration() { settings_.max_load_factor(1.0f); }

Configuration* Configuration::getInstance() {
    if (!g_configuration) {
        g_configuration = new (std::nothrow) Configuration();
        if (g_configuration) g_configuration->setUp();
    }
    return g_configuration;
}

void Configuration::dropInstance() {
    if (g_configuration) g_configuration->release();
    g_configuration = nullptr;
}

bool Configuration::setUp() {
    settings_["sg.x.version"] = Value(kEngineVersion);
    settings_["sg.x.compiled_with_profiler"] = Value(false);
    settings_["sg.x.compiled_with_gl_state_cache"] = Value(true);
    settings_["sg.x.build_type"] = Value("RELEASE");
    return true;
}

void Configuration::probeGraphicsDriver() { probeGraphicsDriver(GLDriverQuery()); }

void Configuration::probeGraphicsDriver(const GraphicsDriverQuery& driver) {
    settings_["gl.vendor"] = Value(driver.getString(kGlVendor));
    settings_["gl.renderer"] = Value(driver.getString(kGlRenderer));
    settings_["gl.version"] = Value(driver.getString(kGlVersion));

    const char* extensions = driver.getString(kGlExtensions);
    hasExtensionText_ = extensions != nullptr;
    extensionText_ = extensions ? extensions : "";

    maxTextureSize_ = driver.getInteger(kGlMaxTextureSize);
    settings_["gl.max_texture_size"] = Value(maxTextureSize_);
    maxTextureUnits_ = driver.getInteger(kGlMaxCombinedTextureImageUnits);
    settings_["gl.max_texture_units"] = Value(maxTextureUnits_);
    maxSamples_ = driver.getInteger(kGlMaxSamplesApple);
    settings_["gl.max_samples_allowed"] = Value(maxSamples_);

    supportsETC1_ = hasGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    settings_["gl.supports_ETC1"] = Value(supportsETC1_);
    supportsS3TC_ = hasGLExtension("GL_EXT_texture_compression_s3tc");
    settings_["gl.supports_S3TC"] = Value(supportsS3TC_);
    supportsATITC_ = hasGLExtension("GL_AMD_compressed_ATC_texture");
    settings_["gl.supports_ATITC"] = Value(supportsATITC_);
    supportsASTC_ = hasGLExtension("GL_KHR_texture_compression_astc_ldr");
    settings_["gl.supports_ASTC"] = Value(supportsASTC_);
    supportsPVRTC_ = hasGLExtension("GL_IMG_texture_compression_pvrtc");
    settings_["gl.supports_PVRTC"] = Value(supportsPVRTC_);
    supportsNPOT_ = true;
    settings_["gl.supports_NPOT"] = Value(supportsNPOT_);
    supportsBGRA8888_ = hasGLExtension("GL_IMG_texture_format_BGRA888");
    settings_["gl.supports_BGRA8888"] = Value(supportsBGRA8888_);
    supportsDiscardFramebuffer_ = hasGLExtension("GL_EXT_discard_framebuffer");
    settings_["gl.supports_discard_framebuffer"] = Value(supportsDiscardFramebuffer_);
    supportsVAO_ = hasGLExtension("vertex_array_object");
    settings_["gl.supports_vertex_array_object"] = Value(supportsVAO_);
}

bool Configuration::hasGLExtension(const std::string& name) const {
    if (!hasExtensionText_) return false;
    return extensionText_.find(name) != std::string::npos;
}

const Value& Configuration::lookup(const std::string& key, const Value& defaultValue) const {
    auto found = settings_.find(key);
    return found == settings_.end() ? defaultValue : found->second;
}

std::string Configuration::describeSettings() const { return Value(settings_).getDescriptionText(); }

}  // namespace sg
