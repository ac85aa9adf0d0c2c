#pragma once
// Fetches what a character action, a cut scene or a screen is about to play: 3D models (created
// asynchronously), animation files, texture-animation files and other files. Each file is asked
// for once; the completion callback runs once nothing is pending. A failed animation or
// texture-animation file is asked for again a few times and then counted as arrived, so the
// owner always hears of completion, once. Every callback it hands out is bound to its lifetime and is
// dropped once the request is gone.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/Lifetime.h"

namespace Vrn {

class Model3D;
class TexAnimInfo;
namespace Download {
struct Result;
}

class ActionDownloadRequest {
public:
    // How often a failing animation or texture-animation file is asked for in all.
    static constexpr int kMaxFileAttempts = 3;

    // Animation names resolve to their "fileName" (an unknown name is reported and skipped);
    // texture-animation ids to their "animJsonFile"
    // and compressed-suffix-free "animTexFile" (an unknown id is reported and skipped).
    ActionDownloadRequest(std::set<std::string> modelNames, std::set<std::string> animationNames,
                          std::set<std::string> texAnimNames, std::set<std::string> otherFiles);
    ~ActionDownloadRequest();
    ActionDownloadRequest(const ActionDownloadRequest&) = delete;
    ActionDownloadRequest& operator=(const ActionDownloadRequest&) = delete;

    // Running
    void setOnComplete(std::function<void()> onComplete) { m_onComplete = std::move(onComplete); }
    // Starts every model and download; completes at once when nothing is pending. Call once.
    void start();
    bool isDone() const;

    // What was asked for, as given.
    const std::set<std::string>& modelNames() const { return m_modelNames; }
    const std::set<std::string>& animationNames() const { return m_animationNames; }
    const std::set<std::string>& texAnimNames() const { return m_texAnimNames; }
    const std::set<std::string>& otherFiles() const { return m_otherFiles; }

    // What is still pending.
    const std::set<std::string>& pendingModels() const { return m_pendingModels; }
    const std::set<std::string>& pendingAnimationFiles() const { return m_pendingAnimationFiles; }
    const std::map<std::string, std::shared_ptr<TexAnimInfo>>& pendingTexAnimFiles() const
    {
        return m_pendingTexAnimFiles;
    }
    const std::set<std::string>& pendingOtherFiles() const { return m_pendingOtherFiles; }

    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    enum class FileKind { Animation, TexAnim, Other };

    void enqueue(const std::string& file, FileKind kind);
    void onModelCreated(const std::string& name);
    void onFileFinished(const std::string& file, FileKind kind, const Download::Result& result);
    void checkComplete();

    std::shared_ptr<Lifetime::tag> m_lifetime = std::make_shared<Lifetime::tag>();
    std::function<void()> m_onComplete;
    std::set<std::string> m_pendingModels;
    std::map<std::string, Model3D*> m_loadingModels;
    std::set<std::string> m_pendingAnimationFiles;
    std::map<std::string, std::shared_ptr<TexAnimInfo>> m_pendingTexAnimFiles;
    std::set<std::string> m_pendingOtherFiles;
    std::map<std::string, int> m_attempts;
    bool m_completed = false;

    std::set<std::string> m_modelNames;
    std::set<std::string> m_animationNames;
    std::set<std::string> m_texAnimNames;
    std::set<std::string> m_otherFiles;
};

}  // namespace Vrn
