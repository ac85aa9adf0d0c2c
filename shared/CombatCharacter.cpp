#include "CombatCharacter.h"

#include "CharacterSkinInfo.h"
#include "CombatSceneInfo.h"
#include "common/DLog.h"

namespace Vrn {

CombatCharacter::CombatCharacter(std::shared_ptr<ZOActorInfo> info) : ZOActor(std::move(info))
{
    applySkin();
}

CombatCharacter::~CombatCharacter() = default;

std::string CombatCharacter::getModelName() const
{
    const CharacterSkinInfo* skin = getBaseSkin();
    if (!skin) VRN_FAIL("Trying to get the model for Character '%s' when no skin has been set", getId().c_str());
    return skin->dialogModelId();
}

std::shared_ptr<CombatSceneInfo> CombatCharacter::makeCombatSetup()
{
    return nullptr;
}

}  // namespace Vrn
