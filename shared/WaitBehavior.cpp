#include "WaitBehavior.h"

#include "CharacterSkinInfo.h"
#include "ZOActor.h"

namespace Vrn {

namespace {
std::string idleAnimationOf(const ZOActor* actor)
{
    const CharacterSkinInfo* skin = actor ? actor->getSkin() : nullptr;
    return skin ? skin->idleAnimId() : std::string();
}
}  // namespace

WaitBehavior::WaitBehavior(int type, ZOActor* actor) : Behavior(type, idleAnimationOf(actor), actor) {}

WaitBehavior::~WaitBehavior() = default;

int WaitBehavior::update(double)
{
    return m_finished ? Finished : Running;
}

}  // namespace Vrn
