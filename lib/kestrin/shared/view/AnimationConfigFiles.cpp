#include "view/AnimationConfigFiles.h"

#include "common/DLog.h"
#include "view/TexAnimFactory.h"

namespace Vrn {
namespace {

const AnimationConfigFiles*& slot()
{
    static const AnimationConfigFiles* source = nullptr;
    return source;
}

}  // namespace

void AnimationConfigFiles::install(const AnimationConfigFiles* source)
{
    slot() = source;
}

const AnimationConfigFiles* AnimationConfigFiles::installed()
{
    return slot();
}

void AnimationConfigFiles::addFilesOf(const std::string& animationName, std::set<std::string>& files)
{
    const AnimationConfigFiles* source = installed();
    if (!source) {
        static bool logged = false;
        if (!logged) VRN_LOG_WARN("No animation configurations are installed; animation files are not collected");
        logged = true;
        return;
    }
    std::string fileName;
    std::vector<std::string> texAnimIds;
    if (!source->filesFor(animationName, fileName, texAnimIds)) return;
    if (!fileName.empty()) files.insert(fileName);
    TexAnimFactory& texAnims = TexAnimFactory::instance();
    for (const std::string& id : texAnimIds) {
        if (id.empty() || !texAnims.hasConfig(id)) continue;
        const std::set<std::string> needed = texAnims.getConfig(id)->neededFiles();
        files.insert(needed.begin(), needed.end());
    }
}

}  // namespace Vrn
