#include "ZOActor.h"

#include "CharacterSkinInfo.h"
#include "common/DLog.h"

namespace Vrn {

ZOActor::ZOActor(const std::string& kindName, const sg::Vec2& position) : Actor(kindName, position) {}

ZOActor::~ZOActor() = default;

std::string ZOActor::getModelName() const
{
    const CharacterSkinInfo* skin = getSkin();
    if (!skin) VRN_FAIL("Trying to get the model for Character '%s' when no skin has been set", getId().c_str());
    return skin->modelId();
}

}  // namespace Vrn
