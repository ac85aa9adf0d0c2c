#include "CutSceneManager.h"

namespace Vrn {

CutSceneManager& CutSceneManager::instance()
{
    static CutSceneManager manager;
    return manager;
}

void CutSceneManager::preloadCutscene(const std::string& cutSceneId, CutSceneInterface* space,
                                      std::function<void()> completion)
{
    m_requests.push_back({"preload", cutSceneId, space});
}

void CutSceneManager::playDelayedCutScene(const std::string& cutSceneId, CutSceneInterface* space,
                                          std::function<void()> completion)
{
    m_requests.push_back({"play", cutSceneId, space});
}

}  // namespace Vrn
