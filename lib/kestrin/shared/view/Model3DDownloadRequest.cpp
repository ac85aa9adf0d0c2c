#include "view/Model3DDownloadRequest.h"

#include "base/Director.h"
#include "core/DeviceConfig.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "renderer/TextureCache.h"
#include "view/Model3DConfig.h"
#include "view/ShaderFactory.h"
#include "view/TexAnimFactory.h"

namespace Vrn {
namespace {

int imageVariant()
{
    return DeviceConfig::getInstance().useLowResPlayspace ? 1 : 0;
}

bool eraseById(MultiDownloadRequest::Descriptors& set, const Download::Result& result)
{
    const std::string id = result.descriptor ? result.descriptor->assetId() : std::string();
    for (auto it = set.begin(); it != set.end(); ++it) {
        if (it->assetId() != id) continue;
        set.erase(it);
        return true;
    }
    return false;
}

}  // namespace

Model3DDownloadRequest* Model3DDownloadRequest::create(const Model3DConfig& config, const Model3DLod& level, int priority,
                                                       Completion completion)
{
    auto* request = new Model3DDownloadRequest(config, level, priority, std::move(completion));
    request->autorelease();
    request->retain();
    return request;
}

Model3DDownloadRequest::Model3DDownloadRequest(const Model3DConfig& config, const Model3DLod& level, int priority,
                                               Completion completion)
    : m_priority(priority), m_completion(std::move(completion)), m_meshPath(level.mesh)
{
    ImageManager& images = ImageManager::getInstance();
    const int variant = imageVariant();
    for (const std::string& texture : level.neededTextures) {
        const ResolvedImage& resolved = images.resolveImage(texture, variant);
        if (resolved.found)
            m_texturesToLoad.insert(resolved.path);
        else
            m_pendingTextures.emplace(ImageManager::deviceTextureName(texture), variant, 0);
    }
    FileCacheManager& files = FileCacheManager::getInstance();
    ShaderFactory& shaders = ShaderFactory::instance();
    for (const std::string& name : level.shaderNames) {
        if (!shaders.hasConfig(name)) continue;
        const ShaderInfo* shader = shaders.getConfig(name);
        for (const std::string& file : {shader->vertexShader(), shader->fragmentShader()})
            if (!file.empty() && !files.isCached(file)) m_pendingShaderFiles.emplace(file, 2, 0);
    }
    TexAnimFactory& animations = TexAnimFactory::instance();
    for (const auto& effect : config.effects()) {
        if (!animations.hasConfig(effect->texAnimId())) continue;
        const std::string image = animations.getConfig(effect->texAnimId())->textureFileName();
        if (image.empty() || images.resolveImage(image, variant).found) continue;
        m_pendingFrameImages.emplace(ImageManager::deviceTextureName(image), variant, 0);
    }
}

void Model3DDownloadRequest::start()
{
    m_finished = false;
    if (FileCacheManager::getInstance().isCached(m_meshPath)) {
        m_modelReady = true;
    } else {
        Download::enqueue(AssetDescriptor(m_meshPath, 2, 0),
                          Download::Callback([](Model3DDownloadRequest& self, const Download::Result& r) { self.onModelDownloaded(r); }, *this),
                          m_priority);
    }
    for (const AssetDescriptor& d : Descriptors(m_pendingTextures))
        Download::enqueue(d, Download::Callback([](Model3DDownloadRequest& self, const Download::Result& r) { self.onTextureDownloaded(r); }, *this),
                          m_priority);
    for (const AssetDescriptor& d : Descriptors(m_pendingShaderFiles))
        Download::enqueue(d, Download::Callback([](Model3DDownloadRequest& self, const Download::Result& r) { self.onShaderFileDownloaded(r); }, *this),
                          m_priority);
    for (const AssetDescriptor& d : Descriptors(m_pendingFrameImages))
        Download::enqueue(d, Download::Callback([](Model3DDownloadRequest& self, const Download::Result& r) { self.onTexAnimFrameDownloaded(r); }, *this),
                          m_priority);
    for (const std::string& path : std::set<std::string>(m_texturesToLoad)) loadTexture(path);
    finishCheck();
}

void Model3DDownloadRequest::loadTexture(const std::string& path)
{
    std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    sg::Director::getInstance()->getTextureCache()->addImageAsync(
        path,
        [this, alive, path](sg::Texture2D*) {
            if (alive.lock()) onTextureLoaded(path);
        },
        this);
}

void Model3DDownloadRequest::onModelDownloaded(const Download::Result& result)
{
    m_modelReady = true;
    m_modelFailed = result.error != 0;
    finishCheck();
}

void Model3DDownloadRequest::onTextureDownloaded(const Download::Result& result)
{
    eraseById(m_pendingTextures, result);
    if (result.error != 0) {
        m_textureFailed = true;
        finishCheck();
        return;
    }
    const std::string path = FileCacheManager::getInstance().getFullPath(result.fileName ? *result.fileName : std::string());
    m_texturesToLoad.insert(path);
    loadTexture(path);
}

void Model3DDownloadRequest::onShaderFileDownloaded(const Download::Result& result)
{
    eraseById(m_pendingShaderFiles, result);
    if (result.error != 0) m_shaderFileFailed = true;
    finishCheck();
}

void Model3DDownloadRequest::onTexAnimFrameDownloaded(const Download::Result& result)
{
    eraseById(m_pendingFrameImages, result);
    if (result.error != 0) m_frameImageFailed = true;
    finishCheck();
}

void Model3DDownloadRequest::onTextureLoaded(const std::string& name)
{
    m_texturesToLoad.erase(name);
    finishCheck();
}

void Model3DDownloadRequest::finishCheck()
{
    if (m_texturesToLoad.empty() && m_pendingTextures.empty() && m_pendingShaderFiles.empty() &&
        m_pendingFrameImages.empty() && m_modelReady)
        finish();
}

void Model3DDownloadRequest::finish()
{
    if (m_finished) return;
    m_finished = true;
    const Model3DDownloadResult result = m_modelFailed ? ModelFailed
                                         : m_textureFailed ? TextureFailed
                                         : m_shaderFileFailed ? ShaderFileFailed
                                                              : Success;
    m_completion(result);
}

}  // namespace Vrn
