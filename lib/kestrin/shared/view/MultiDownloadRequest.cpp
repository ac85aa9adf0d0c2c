#include "view/MultiDownloadRequest.h"

#include <tuple>

#include "common/CLog.h"
#include "core/DeviceConfig.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "view/Model3DConfigFactory.h"
#include "view/ShaderFactory.h"
#include "view/TexAnimFactory.h"

namespace Vrn {
namespace {

constexpr int32_t kFileOption = 2;
constexpr int32_t kPriority = 6;

class Collector {
public:
    explicit Collector(MultiDownloadRequest::Descriptors& out) : m_out(out) {}

    void addFile(const std::string& id, int32_t option)
    {
        if (!id.empty() && !FileCacheManager::getInstance().isCached(id)) m_out.emplace(id, option, 0);
    }

    void addTexture(const std::string& name, int32_t variant)
    {
        if (name.empty()) return;
        const std::string device = ImageManager::deviceTextureName(name);
        if (ImageManager::getInstance().resolveImage(device, variant).found) return;
        addFile(device, variant);
    }

    void addTexAnim(const std::string& id, int32_t variant)
    {
        TexAnimFactory& animations = TexAnimFactory::instance();
        if (!animations.hasConfig(id)) {
            if (!id.empty()) VRN_CLOG("Missing TexAnimMesh '%s'", id.c_str());
            return;
        }
        const TexAnimInfo* animation = animations.getConfig(id);
        addFile(animation->animJsonFile(), kFileOption);
        addTexture(animation->animTexFile(), variant);
    }

    void addModel(const std::string& name, int32_t variant)
    {
        Model3DConfigFactory& models = Model3DConfigFactory::instance();
        if (name.empty() || !models.hasConfig(name)) {
            if (!name.empty()) VRN_CLOG("Missing Model3DConfig '%s'", name.c_str());
            return;
        }
        const Model3DConfig& config = models.configForName(name);
        if (config.lods().empty()) {
            VRN_CLOG("Model3DConfig '%s' is no lods", name.c_str());
            return;
        }
        const Model3DLod& level = config.lods().front();
        addFile(level.mesh, kFileOption);
        for (const std::string& texture : level.neededTextures) addTexture(texture, variant);
        ShaderFactory& shaders = ShaderFactory::instance();
        for (const std::string& shaderName : level.shaderNames) {
            if (!shaders.hasConfig(shaderName)) continue;
            const ShaderInfo* shader = shaders.getConfig(shaderName);
            addFile(shader->fragmentShader(), kFileOption);
            addFile(shader->vertexShader(), kFileOption);
        }
        TexAnimFactory& animations = TexAnimFactory::instance();
        for (const auto& effect : config.effects()) {
            if (!animations.hasConfig(effect->texAnimId())) continue;
            const TexAnimInfo* animation = animations.getConfig(effect->texAnimId());
            addTexture(animation->textureFileName(), variant);
            addFile(animation->animJsonFile(), kFileOption);
        }
    }

private:
    MultiDownloadRequest::Descriptors& m_out;
};

}  // namespace

bool MultiDownloadRequest::DescriptorOrder::operator()(const AssetDescriptor& a, const AssetDescriptor& b) const
{
    const std::string ka = ImageManager::stripCompressedSuffix(a.assetId());
    const std::string kb = ImageManager::stripCompressedSuffix(b.assetId());
    return std::make_tuple(ka, a.sizing(), a.localization()) < std::make_tuple(kb, b.sizing(), b.localization());
}

MultiDownloadRequest::MultiDownloadRequest(Wanted& wanted, std::function<void()> onComplete, bool startNow)
    : m_pending(collectAssets(wanted)), m_onComplete(std::move(onComplete))
{
    if (startNow) start();
}

MultiDownloadRequest::Descriptors MultiDownloadRequest::collectAssets(Wanted& wanted)
{
    Descriptors result;
    Descriptors given;
    given.swap(wanted.descriptors);
    FileCacheManager& files = FileCacheManager::getInstance();
    for (const AssetDescriptor& descriptor : given) {
        const std::string id = ImageManager::stripCompressedSuffix(descriptor.assetId());
        if (!id.empty() && !files.isCached(id)) result.insert(descriptor);
    }
    const int32_t variant = DeviceConfig::getInstance().useLowResPlayspace ? 1 : 0;
    Collector collector(result);
    for (const std::string& name : wanted.models) collector.addModel(name, variant);
    for (const std::string& id : wanted.texAnims) collector.addTexAnim(id, variant);
    for (const std::string& id : wanted.files) collector.addFile(id, kFileOption);
    for (const std::string& name : wanted.textures) collector.addTexture(name, 0);
    return result;
}

void MultiDownloadRequest::start()
{
    m_started = false;
    m_total = m_pending.size();
    const Descriptors toFetch = m_pending;
    for (const AssetDescriptor& descriptor : toFetch) {
        Download::enqueue(descriptor,
                          Download::Callback([](MultiDownloadRequest& self, const Download::Result& r) { self.onFileDownloaded(r); },
                                             *this),
                          kPriority);
    }
    m_started = true;
    checkDone();
}

float MultiDownloadRequest::progress() const
{
    if (m_total > 0) return float(m_total - m_pending.size()) / float(m_total);
    return m_pending.empty() ? 1.0f : 0.0f;
}

void MultiDownloadRequest::onFileDownloaded(const Download::Result& result)
{
    const std::string id = result.descriptor ? result.descriptor->assetId() : std::string();
    if (result.error != Download::kNoError)
        VRN_CLOG("Failed to download file '%s', response = %s", id.c_str(), Download::describeError(result).c_str());
    const bool final = result.error == Download::kNoError ||
                       (result.error == Download::kHttpStatusError && (result.httpStatus == 403 || result.httpStatus == 404)) ||
                       result.error == Download::kFailedToWriteFile || result.error == Download::kFailedToDeleteOldFile ||
                       result.error == Download::kFailedToRenameFile;
    if (!final) return;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->assetId() != id) continue;
        m_pending.erase(it);
        checkDone();
        return;
    }
}

void MultiDownloadRequest::checkDone()
{
    if (!m_started || !m_pending.empty()) return;
    std::function<void()> callback = std::move(m_onComplete);
    m_onComplete = nullptr;
    if (callback) callback();
}

}  // namespace Vrn
