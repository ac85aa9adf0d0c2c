#pragma once
// Fetches what one level of a model needs before it is read: the mesh file, its textures
// (present ones go into the texture cache at once), the source files of the custom shaders its
// materials name and the frame images of its texture animations. Reports once per start.

#include <set>
#include <string>

#include "base/Ref.h"
#include "common/Lifetime.h"
#include "common/Notif/NCTraits.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/Download/Download.h"
#include "view/MultiDownloadRequest.h"

namespace Vrn {

class Model3DConfig;
class Model3DLod;

// What a model's load ended with.
enum Model3DDownloadResult : int { Success = 0, ModelFailed = 1, TextureFailed = 2, ShaderFileFailed = 3, NoResult = 5 };

class Model3DDownloadRequest : public sg::Ref {
public:
    using Completion = SafeCallback<void(Model3DDownloadResult)>;

    // A new request, retained for the caller (and autoreleased).
    static Model3DDownloadRequest* create(const Model3DConfig& config, const Model3DLod& level, int priority,
                                          Completion completion);

    // Queues what is missing; may finish at once.
    void start();

    // Completions
    void onModelDownloaded(const Download::Result& result);
    void onTextureDownloaded(const Download::Result& result);
    void onShaderFileDownloaded(const Download::Result& result);
    void onTexAnimFrameDownloaded(const Download::Result& result);
    void onTextureLoaded(const std::string& name);

    const std::string& meshPath() const { return m_meshPath; }
    const Lifetime& lifetime() const { return m_lifetime; }

private:
    Model3DDownloadRequest(const Model3DConfig& config, const Model3DLod& level, int priority, Completion completion);
    void loadTexture(const std::string& path);
    void finishCheck();
    void finish();

    using Descriptors = MultiDownloadRequest::Descriptors;

    Lifetime m_lifetime;
    int m_priority;
    Completion m_completion;
    std::string m_meshPath;
    Descriptors m_pendingTextures;
    Descriptors m_pendingShaderFiles;
    Descriptors m_pendingFrameImages;
    std::set<std::string> m_texturesToLoad;
    bool m_modelReady = false;
    bool m_modelFailed = false;
    bool m_textureFailed = false;
    bool m_shaderFileFailed = false;
    bool m_frameImageFailed = false;
    bool m_finished = false;
};

}  // namespace Vrn
