#include "deco/TooltipFactory.h"

#include <memory>

#include "deco/BasicSpriteTooltip.h"
#include "deco/Entity.h"
#include "deco/ProgressLinearTooltip.h"
#include "deco/StickyBillboardTooltip.h"
#include "deco/TiledEntity.h"

namespace Vrn {

Tooltip* TooltipFactory::createSpriteTooltip(Entity*, const TooltipDetails& details)
{
    if (details.imageName.empty()) return nullptr;
    return BasicSpriteTooltip::create(details);
}

Tooltip* TooltipFactory::createBillboardTooltip(Entity* entity, const TooltipDetails& details)
{
    if (details.imageName.empty()) return nullptr;
    if (auto* tiled = dynamic_cast<TiledEntity*>(entity)) return StickyBillboardTooltip::create(tiled, details);
    return BasicBillboardTooltip::create(details);
}

Tooltip* TooltipFactory::createProgressTooltip(Entity* entity, const TooltipDetails& details)
{
    auto progress = std::make_shared<ProgressLinearDetails>();
    progress->backgroundImage = details.imageName;
    progress->entity = entity;
    if (entity) entity->fillProgressDetails(progress);
    return ProgressLinearTooltip::create(progress, details);
}

Tooltip* TooltipFactory::createStaticProgressTooltip(Entity* entity, const TooltipDetails& details)
{
    auto progress = std::make_shared<ProgressLinearStaticDetails>();
    progress->backgroundImage = details.imageName;
    if (entity) entity->fillStaticProgressDetails(progress);
    return ProgressLinearTooltip::create(progress, details);
}

Tooltip* TooltipFactory::createEntityTooltip(Entity*, const TooltipDetails&) { return nullptr; }

Tooltip* TooltipFactory::createDetailsTooltip(const TooltipDetails&) { return nullptr; }

Tooltip* TooltipFactory::createTooltip(Entity* entity, const TooltipDetails& details)
{
    switch (details.kind) {
    case 0: return createSpriteTooltip(entity, details);
    case 1: return createBillboardTooltip(entity, details);
    case 2: return createProgressTooltip(entity, details);
    case 3: return createStaticProgressTooltip(entity, details);
    case 4: return createEntityTooltip(entity, details);
    case 5: return createDetailsTooltip(details);
    default: return nullptr;
    }
}

}  // namespace Vrn
