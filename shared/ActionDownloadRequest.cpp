#include "ActionDownloadRequest.h"

#include "common/CLog.h"
#include "core/Download/Download.h"
#include "core/ImageManager.h"
#include "deco/Animation3DFactory.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"
#include "view/TexAnimFactory.h"

namespace Vrn {

namespace {

constexpr int32_t kAnimationPriority = 5;
constexpr int32_t kOtherFilePriority = 3;

}  // namespace

ActionDownloadRequest::ActionDownloadRequest(std::set<std::string> modelNames, std::set<std::string> animationNames,
                                             std::set<std::string> texAnimNames, std::set<std::string> otherFiles)
    : m_modelNames(std::move(modelNames)),
      m_animationNames(std::move(animationNames)),
      m_texAnimNames(std::move(texAnimNames)),
      m_otherFiles(std::move(otherFiles))
{
    m_pendingModels = m_modelNames;
    Animation3DFactory& animations = Animation3DFactory::instance();
    for (const std::string& name : m_animationNames) {
        // A name the table lacks has no file to fetch: reported, and the rest goes on.
        if (name.empty()) continue;
        if (!animations.hasConfig(name)) {
            VRN_CLOG("Missing Animation3D %s ", name.c_str());
            continue;
        }
        const Animation3DConfig* config = animations.getConfig(name);
        if (config && !config->fileName().empty()) m_pendingAnimationFiles.emplace(config->fileName());
    }
    TexAnimFactory& texAnims = TexAnimFactory::instance();
    for (const std::string& name : m_texAnimNames) {
        if (!texAnims.hasConfig(name)) {
            VRN_CLOG("Missing TexAnimMesh %s ", name.c_str());
            continue;
        }
        std::shared_ptr<TexAnimInfo> info = texAnims.getShared(name);
        if (info->animJsonFile().empty()) continue;
        m_pendingTexAnimFiles.emplace(info->animJsonFile(), info);
        if (!info->animTexFile().empty())
            m_pendingTexAnimFiles.emplace(ImageManager::stripCompressedSuffix(info->animTexFile()), info);
    }
    m_pendingOtherFiles = m_otherFiles;
}

ActionDownloadRequest::~ActionDownloadRequest()
{
    // Outstanding callbacks stop here, before the models go.
    m_lifetime.reset();
    for (auto& [name, model] : m_loadingModels)
        if (model) model->release();
    m_loadingModels.clear();
}

void ActionDownloadRequest::start()
{
    const std::set<std::string> models = m_pendingModels;
    for (const std::string& name : models) {
        const Model3DConfig& config = Model3DConfigFactory::instance().configForName(name);
        Model3D* model = Model3D::createAsync(
            config, Model3D::Completion([name](ActionDownloadRequest& self, Model3D*,
                                               Model3DDownloadResult) { self.onModelCreated(name); },
                                        *this));
        if (!model) {
            onModelCreated(name);
            continue;
        }
        model->retain();
        m_loadingModels[name] = model;
    }
    for (const std::string& file : std::set<std::string>(m_pendingAnimationFiles)) enqueue(file, FileKind::Animation);
    std::set<std::string> texFiles;
    for (const auto& [file, info] : m_pendingTexAnimFiles) texFiles.insert(file);
    for (const std::string& file : texFiles) enqueue(file, FileKind::TexAnim);
    for (const std::string& file : std::set<std::string>(m_pendingOtherFiles)) enqueue(file, FileKind::Other);
    checkComplete();
}

bool ActionDownloadRequest::isDone() const
{
    return m_pendingModels.empty() && m_pendingAnimationFiles.empty() && m_pendingTexAnimFiles.empty() &&
           m_pendingOtherFiles.empty();
}

void ActionDownloadRequest::enqueue(const std::string& file, FileKind kind)
{
    ++m_attempts[file];
    Download::enqueue(AssetDescriptor(file, 0, 0),
                      Download::Callback([file, kind](ActionDownloadRequest& self, const Download::Result& result) {
                          self.onFileFinished(file, kind, result);
                      },
                                         *this),
                      kind == FileKind::Other ? kOtherFilePriority : kAnimationPriority);
}

void ActionDownloadRequest::onModelCreated(const std::string& name)
{
    m_pendingModels.erase(name);
    checkComplete();
}

void ActionDownloadRequest::onFileFinished(const std::string& file, FileKind kind, const Download::Result& result)
{
    if (kind == FileKind::Other) {
        m_pendingOtherFiles.erase(file);
        checkComplete();
        return;
    }
    if (result.error != Download::kNoError) {
        const std::string text = Download::describeError(result);
        if (kind == FileKind::Animation)
            VRN_CLOG("Failed to download Animation file '%s' : %s", file.c_str(), text.c_str());
        else
            VRN_CLOG("Failed to download TexAnim file '%s' : %s", file.c_str(), text.c_str());
        // Asked again a few times; after the last failure the file counts as arrived so that
        // whoever waits for it goes on.
        if (m_attempts[file] < kMaxFileAttempts) {
            enqueue(file, kind);
            return;
        }
    }
    if (kind == FileKind::Animation)
        m_pendingAnimationFiles.erase(file);
    else
        m_pendingTexAnimFiles.erase(file);
    checkComplete();
}

void ActionDownloadRequest::checkComplete()
{
    if (m_completed || !isDone() || !m_onComplete) return;
    m_completed = true;
    m_onComplete();
}

}  // namespace Vrn
