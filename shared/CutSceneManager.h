#pragma once
// The cut-scene player of the game. Until its scenes are built it keeps the requests it was given
// (preloads and delayed plays, in order, with the space each names) and runs nothing.

#include <functional>
#include <string>
#include <vector>

namespace Vrn {

class CutSceneInterface;

class CutSceneManager {
public:
    struct Request {
        std::string kind;  // "preload" or "play"
        std::string cutSceneId;
        CutSceneInterface* space = nullptr;
    };

    static CutSceneManager& instance();

    void preloadCutscene(const std::string& cutSceneId, CutSceneInterface* space, std::function<void()> completion);
    void playDelayedCutScene(const std::string& cutSceneId, CutSceneInterface* space,
                             std::function<void()> completion);

    const std::vector<Request>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
};

}  // namespace Vrn
