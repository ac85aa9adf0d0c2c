#pragma once
// The assets a character action, a cut scene or a screen is about to play: 3D model names,
// animation names, texture-animation mesh ids and other file names, each listed once. First
// form: the four sets as given; fetching them and calling back once all are present join with
// the sequence coordinator.

#include <set>
#include <string>

namespace Vrn {

class ActionDownloadRequest {
public:
    ActionDownloadRequest(std::set<std::string> modelNames, std::set<std::string> animationNames,
                          std::set<std::string> texAnimNames, std::set<std::string> otherFiles)
        : m_modelNames(std::move(modelNames)),
          m_animationNames(std::move(animationNames)),
          m_texAnimNames(std::move(texAnimNames)),
          m_otherFiles(std::move(otherFiles))
    {
    }

    const std::set<std::string>& modelNames() const { return m_modelNames; }
    const std::set<std::string>& animationNames() const { return m_animationNames; }
    const std::set<std::string>& texAnimNames() const { return m_texAnimNames; }
    const std::set<std::string>& otherFiles() const { return m_otherFiles; }

private:
    std::set<std::string> m_modelNames;
    std::set<std::string> m_animationNames;
    std::set<std::string> m_texAnimNames;
    std::set<std::string> m_otherFiles;
};

}  // namespace Vrn
