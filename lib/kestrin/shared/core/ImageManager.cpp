#include "core/ImageManager.h"

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"
#include "core/AssetScale.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"

namespace Vrn {
namespace {

struct Formats {
    bool known = false;
    std::vector<CompressionFormat> list;
};

Formats& formats()
{
    static Formats f;
    return f;
}

bool mentions(const std::string& text, const char* name)
{
    return text.find(name) != std::string::npos;
}

}  // namespace

void setGraphicsExtensions(const std::string& text)
{
    auto& f = formats();
    f.list.clear();
    if (mentions(text, "GL_KHR_texture_compression_astc_ldr") || mentions(text, "GL_KHR_texture_compression_astc_hdr"))
        f.list.push_back(CompressionFormat::ASTC);
    if (mentions(text, "GL_AMD_compressed_ATC_texture") || mentions(text, "GL_ATI_texture_compression_atitc"))
        f.list.push_back(CompressionFormat::ATC);
    if (mentions(text, "GL_EXT_texture_compression_s3tc")) f.list.push_back(CompressionFormat::S3TC);
    if (mentions(text, "GL_IMG_texture_compression_pvrtc")) f.list.push_back(CompressionFormat::PVRTC);
    f.known = true;
}

const std::vector<CompressionFormat>& getSupportedCompressionFormats()
{
    return formats().list;
}

ImageManager& ImageManager::getInstance()
{
    static ImageManager instance;
    return instance;
}

std::string ImageManager::textureExtension()
{
    const auto& list = getSupportedCompressionFormats();
    if (list.empty()) return ".png";
    switch (list.front()) {
        case CompressionFormat::ASTC: return ".astc.sgz";
        case CompressionFormat::ATC: return ".atc.dds.sgz";
        case CompressionFormat::S3TC: return ".dxt.dds.sgz";
        case CompressionFormat::PVRTC: return ".pvr.sgz";
    }
    VRN_FAIL("Compression type not supported.");
}

std::string ImageManager::resolveCompressedName(const std::string& name)
{
    std::size_t at = name.rfind(".compressed");
    if (at == std::string::npos) at = name.rfind(".pvr.sgz");
    if (at == std::string::npos) return name;
    return name.substr(0, at) + textureExtension();
}

void ImageManager::addScaleCandidates(std::vector<ResolvedImage>& out, const std::string& name, int scaleMode)
{
    const float scale = AssetScale::get(scaleMode);
    out.push_back({StringUtils::addScaleSuffix(name, int(scale)), {}, scale, true});
    out.push_back({name, {}, 1.0f, true});
}

std::vector<ResolvedImage> ImageManager::candidateNames(const std::string& name, int scaleMode)
{
    std::vector<ResolvedImage> out;
    const std::string base = resolveCompressedName(name);
    const std::size_t dot = base.find('.');
    if (base.empty() || dot == std::string::npos) {
        VRN_CLOG("Requested image has no extension: \"%s\"", name.c_str());
        return out;
    }
    for (const std::string& locale : LocalDataManager::getInstance().localeChain()) {
        if (locale == LocalDataManager::kDefaultLocale) continue;
        addScaleCandidates(out, base.substr(0, dot) + "(" + locale + ")" + base.substr(dot), scaleMode);
    }
    addScaleCandidates(out, base, scaleMode);
    return out;
}

const ResolvedImage& ImageManager::resolveImage(const std::string& name, int scaleMode)
{
    auto& byName = m_resolved[scaleMode];
    if (const auto it = byName.find(name); it != byName.end()) return it->second;
    for (ResolvedImage& candidate : candidateNames(name, scaleMode)) {
        candidate.path = fileCache().getFullPath(candidate.name);
        if (!candidate.path.empty()) return byName.emplace(name, std::move(candidate)).first->second;
    }
    static const ResolvedImage placeholder{"BadImage.png", fileCache().getFullPath("BadImage.png"), 1.0f, false};
    return placeholder;
}

bool ImageManager::forget(const std::string& name, int scaleMode)
{
    const auto it = m_resolved.find(scaleMode);
    return it != m_resolved.end() && it->second.erase(name) > 0;
}

std::string ImageManager::stripCompressedSuffix(const std::string& name)
{
    static const std::string suffix = ".compressed";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

void ImageManager::clear()
{
    m_resolved.clear();
}

}  // namespace Vrn
