#include "ZOTooltipFactory.h"

#include <memory>
#include <string>
#include <vector>

#include "2d/ActionEase.h"
#include "2d/ActionInterval.h"
#include "Building.h"
#include "Character.h"
#include "QueuedRentBuildingTooltip.h"
#include "RentBuilding.h"
#include "ZOCharacterTooltip.h"
#include "ZOEntityProgressTooltip.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatAntTooltip.h"
#include "common/Scene/EngineActions.h"
#include "model/GoalProgress.h"
#include "model/Objective.h"

namespace Vrn {

namespace {

// The bounce's two tweens.
constexpr float kRiseTime = 0.2f;
constexpr float kRiseHeight = 18.0f;
constexpr float kFallTime = 0.8f;
constexpr float kEaseRate = 2.0f;

// Completed, or its count reached.
bool objectiveReady(const GoalProgress& progress, const Objective& objective)
{
    return progress.getObjectiveStatus(objective.getId()) == 2 ||
           progress.getObjectiveProgress(objective.getId()) >= objective.getRequiredCount();
}

bool objectiveComplete(const GoalProgress& progress, const Objective& objective)
{
    return progress.getObjectiveStatus(objective.getId()) == 2;
}

Tooltip* characterTooltip(Character* character, const TooltipDetails& details)
{
    auto* tooltip = new ZOCharacterTooltip(character, details);
    tooltip->autorelease();
    return tooltip;
}

}  // namespace

bool bribeBounces(Character& character)
{
    const std::shared_ptr<GoalProgress> progress = character.bribeGoalProgress();
    return bribeBounces(progress.get(), character.bribeRewards());
}

bool bribeBounces(const GoalProgress* progress, const std::vector<std::shared_ptr<Objective>>& objectives)
{
    if (!progress || objectives.empty()) return true;
    bool allComplete = true;
    for (const auto& objective : objectives) {
        const bool complete = objectiveComplete(*progress, *objective);
        if (!complete && objectiveReady(*progress, *objective)) return true;
        allComplete = allComplete && complete;
    }
    return allComplete || progress->isReadyToFinish();
}

sg::Action* createBribeBounce(StickyBillboardTooltip* tooltip)
{
    auto getter = [tooltip] { return tooltip->getBounceOffset() / tooltip->getUniformScale(); };
    auto setter = [tooltip](float value) { tooltip->setBounceOffset(value * tooltip->getUniformScale()); };
    auto* rise = sg::EaseOut::make(ChangeFloatTo::create(kRiseTime, kRiseHeight, getter, setter), kEaseRate);
    auto* fall = sg::EaseBounceOut::make(ChangeFloatTo::create(kFallTime, 0.0f, getter, setter));
    return sg::RepeatForever::make(sg::Sequence::make(rise, fall));
}

Tooltip* ZOTooltipFactory::createBillboardTooltip(Entity* entity, const TooltipDetails& details)
{
    if (details.imageName.empty()) return nullptr;
    if (auto* character = dynamic_cast<Character*>(entity)) return characterTooltip(character, details);
    return TooltipFactory::createBillboardTooltip(entity, details);
}

Tooltip* ZOTooltipFactory::createEntityTooltip(Entity* entity, const TooltipDetails& details)
{
    if (auto* ant = dynamic_cast<Combat::AntActor*>(entity)) {
        auto* tooltip = new Combat::AntTooltip(details, ant);
        tooltip->autorelease();
        return tooltip;
    }
    if (auto* character = dynamic_cast<Character*>(entity)) {
        if (character->unlockState() == Character::Unlocked) return characterTooltip(character, details);
        auto* tooltip = static_cast<ZOCharacterTooltip*>(characterTooltip(character, details));
        tooltip->setUniformScale(tooltip->getUniformScale() * details.scale);
        if (bribeBounces(*character)) tooltip->runNodeAction(createBribeBounce(tooltip));
        return tooltip;
    }
    if (auto* building = dynamic_cast<Building*>(entity)) {
        if (building->placementKind() != Building::ReadyToFinish && building->isUnderConstruction()) {
            if (Tooltip* tooltip = ZOEntityProgressTooltip::create(entity, details)) return tooltip;
        }
    }
    if (auto* rent = dynamic_cast<RentBuilding*>(entity)) {
        if (rent->isLatched()) return ZOEntityProgressTooltip::create(entity, details);
        if (rent->getQueueCapacity() >= 2) {
            auto* tooltip = new QueuedRentBuildingTooltip(rent, details);
            tooltip->autorelease();
            return tooltip;
        }
    }
    return nullptr;
}

}  // namespace Vrn
