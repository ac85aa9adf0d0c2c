#include "deco/Animation3DFactory.h"

#include "view/AnimatedTextureEffect.h"
#include "view/AnimationConfigFiles.h"

namespace Vrn {

namespace {

// The 3D layer's view of the animation records: the file to fetch and the texture animations
// the record's effects play.
class RecordFiles : public AnimationConfigFiles {
public:
    bool filesFor(const std::string& animationName, std::string& fileName,
                  std::vector<std::string>& texAnimIds) const override
    {
        Animation3DFactory& factory = Animation3DFactory::instance();
        if (animationName.empty() || !factory.hasConfig(animationName)) return false;
        const std::shared_ptr<Animation3DConfig> record = factory.getShared(animationName);
        fileName = std::string(record->fileName());
        for (const auto& effect : record->effects())
            if (const auto* texture = dynamic_cast<const AnimatedTextureEffect*>(effect.get()))
                texAnimIds.push_back(texture->texAnimId());
        return true;
    }
};

}  // namespace

Animation3DFactory::Animation3DFactory() : BinaryObjectFactory("Animation3D", "name")
{
    static const RecordFiles files;
    AnimationConfigFiles::install(&files);
}

Animation3DFactory& Animation3DFactory::instance()
{
    static Animation3DFactory factory;
    return factory;
}

}  // namespace Vrn
