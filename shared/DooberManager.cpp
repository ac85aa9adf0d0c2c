#include "DooberManager.h"

#include "Doober.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "ZOPlayerServices.h"

namespace Vrn {

DooberManager::DooberManager() = default;
DooberManager::~DooberManager() = default;

DooberManager& DooberManager::local()
{
    static DooberManager manager;
    return manager;
}

bool DooberManager::awardWithDoobersAtBuilding(const DooberSpaceType&, const Reward& reward, const TiledEntity*, int)
{
    if (ZOPlayerServices* player = ZOPlayerServices::local()) player->grantReward(reward, true);
    return true;
}

void DooberManager::registerSpace(const DooberSpaceType& spaceType, const DooberSpaceInfo& info)
{
    if (spaceType == DooberSpaceType::None) return;
    m_spaces[spaceType] = info;
}

void DooberManager::collectActionlessDoobers(DooberSpaceType) {}

void DooberManager::forgetSpace(DooberSpaceType spaceType)
{
    m_doobersToSprites.erase(spaceType);
}

std::map<Doober*, DooberSprite*> DooberManager::spritesFor(const DooberSpaceType& spaceType) const
{
    auto it = m_doobersToSprites.find(spaceType);
    return it == m_doobersToSprites.end() ? std::map<Doober*, DooberSprite*>{} : it->second;
}

void DooberManager::collectAutocollectDoobers() {}

void DooberManager::passTime(double) {}

void DooberManager::rescaleSprites(DooberSpaceType, float) {}

}  // namespace Vrn
