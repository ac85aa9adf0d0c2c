#include "deco/ParticleEffectSprite.h"

#include <map>

#include "common/DLog.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "platform/FileUtils.h"
#include "view/AnimationManager.h"
#include "view/ScreenScale.h"

namespace Vrn {
namespace {

// Downloads of the asset's files, without localisation.
constexpr int32_t kNotLocalized = AssetDescriptor::NotLocalized;
constexpr int32_t kPriority = 5;

// Plist dictionaries by file name, kept for the process.
std::map<std::string, sg::ValueMap>& plistCache()
{
    static std::map<std::string, sg::ValueMap> cache;
    return cache;
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleEffectSprite* ParticleEffectSprite::create(const std::string& assetId, int32_t maxParticles,
                                                   bool keepPlacement, int32_t assetScaleMode)
{
    auto* sprite = new ParticleEffectSprite(maxParticles, keepPlacement, assetScaleMode);
    sprite->autorelease();
    sprite->loadDescriptor(assetId);
    return sprite;
}

ParticleEffectSprite::ParticleEffectSprite(int32_t maxParticles, bool keepPlacement, int32_t assetScaleMode)
    : m_maxParticles(maxParticles), m_assetScaleMode(assetScaleMode), m_keepPlacement(keepPlacement)
{
    init();
}

ParticleEffectSprite::~ParticleEffectSprite() = default;

// --- Loading ---------------------------------------------------------------------------------

void ParticleEffectSprite::loadDescriptor(const std::string& assetId)
{
    if (assetId.empty()) return;
    m_loaded = false;
    if (!m_plistName.empty()) Download::cancelForOwner(this);
    AssetDescriptor descriptor(assetId, m_assetScaleMode, kNotLocalized);
    const std::vector<std::string> names = descriptor.getFilenames();
    if (names.empty()) VRN_FAIL("No file names for descriptor %s", assetId.c_str());
    m_plistName = names.front();
    Download::enqueue(std::move(descriptor), Download::Callback(&ParticleEffectSprite::onPlistDownloaded, *this),
                      kPriority);
}

void ParticleEffectSprite::onPlistDownloaded(const Download::Result& result)
{
    if (!result.fileName || FileCacheManager::getInstance().getFullPath(*result.fileName).empty()) return;
    const sg::ValueMap plist = loadPlist(*result.fileName);
    if (plist.empty()) return;
    const auto texture = plist.find("textureFileName");
    const std::string textureName = texture == plist.end() ? std::string() : texture->second.toString();
    if (textureName.empty()) {
        m_loaded = true;
        runLoadedCallbacks();
        return;
    }
    Download::enqueue(AssetDescriptor(textureName, m_assetScaleMode, kNotLocalized),
                      Download::Callback(&ParticleEffectSprite::onTextureDownloaded, *this), kPriority);
}

void ParticleEffectSprite::onTextureDownloaded(const Download::Result& result)
{
    const int32_t savedMode = getPositionMode();
    const sg::Vec2 savedPosition = getPositionRef();
    const float savedDuration = getDuration();
    if (!result.fileName || result.fileName->empty()) return;
    FileCacheManager& files = FileCacheManager::getInstance();
    const std::string texturePath = files.getFullPath(*result.fileName);
    if (texturePath.empty()) return;

    sg::ValueMap plist = loadPlist(m_plistName);
    if (m_maxParticles >= 1) plist["maxParticles"] = sg::Value(std::to_string(m_maxParticles));
    // The emitter reads the texture the queue delivered, where the file cache keeps it.
    plist["textureFileName"] = sg::Value(*result.fileName);
    m_loaded = initFromDictionary(plist, directoryOf(texturePath));
    if (sg::Texture2D* texture = getTexture()) setTexture(texture);
    if (getEmitterType() == Gravity) setGravity(getGravity() * ScreenScale::getContentScale());
    if (savedDuration != 0.0f) setDuration(savedDuration);
    if (m_keepPlacement) {
        setPositionMode(savedMode);
        setPositionFromVec2(savedPosition);
    }
    runLoadedCallbacks();
}

sg::ValueMap ParticleEffectSprite::loadPlist(const std::string& fileName) const
{
    auto& cache = plistCache();
    if (const auto found = cache.find(fileName); found != cache.end()) return found->second;
    const std::string path = AnimationManager::getInstance().sheetPath(fileName, m_assetScaleMode);
    sg::ValueMap plist = path.empty() ? sg::ValueMap() : sg::FileUtils::getInstance()->readValueMap(path);
    cache[fileName] = plist;
    return plist;
}

void ParticleEffectSprite::runLoadedCallbacks()
{
    std::vector<LoadedCallback> callbacks = std::move(m_loadedCallbacks);
    m_loadedCallbacks.clear();
    for (const LoadedCallback& callback : callbacks)
        if (callback) callback(this);
}

void ParticleEffectSprite::removeSelf()
{
    detachFromParentWithCleanup(true);
}

// --- Looks and drawing -----------------------------------------------------------------------

sg::Color3B ParticleEffectSprite::getEffectColor() const { return sg::Color3B::BLACK; }

void ParticleEffectSprite::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    const float alpha = float(opacity) / 255.0f;
    startColor.a = alpha;
    finishColor.a = alpha;
}

void ParticleEffectSprite::draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags)
{
    if (m_loaded) sg::ParticleSystemQuad::draw(renderer, transform, flags);
}

}  // namespace Vrn
