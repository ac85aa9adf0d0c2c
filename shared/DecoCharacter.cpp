#include "DecoCharacter.h"

#include "CharacterSequenceRunner.h"
#include "DecoCharacterInfo.h"
#include "deco/Behavior.h"

namespace Vrn {

DecoCharacter::DecoCharacter(std::shared_ptr<ZOActorInfo> info)
    : ZOActor(info), m_decoInfo(recordAs<DecoCharacterInfo>(info, "DecoCharacter"))
{
}

void DecoCharacter::passTime(double dt)
{
    ZOActor::passTime(dt);
    if (const BehaviorPtr& current = getCurrentBehavior(); current && current->getType() == 1) startIdleSequence();
}

void DecoCharacter::onSelected(bool selected)
{
    if (!selected) return;
    if (const BehaviorPtr& current = getCurrentBehavior(); current && current->getType() == kFlourishBehaviorType)
        return;
    if (m_decoInfo->flourishSequenceId().empty()) return;
    popToIdleSequence();
    RunnerPtr flourish = makeSequenceRunner(m_decoInfo->flourishSequenceId(), kFlourishBehaviorType);
    flourish->setOneShotOverride(true);
    flourish->startDownload();
    pushSequence(flourish);
}

}  // namespace Vrn
