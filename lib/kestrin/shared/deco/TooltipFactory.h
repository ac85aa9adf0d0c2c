#pragma once
// Builds the tooltip node for an entity from its details, by the details' kind: 0 an image
// sprite, 1 a billboard (sticky over tiled entities), 2 a running and 3 a static progress bar,
// 4 and 5 the game's own kinds (from a subclass). Holds no data; every operation returns a new
// autoreleased tooltip or null.

namespace Vrn {

class Entity;
class Tooltip;
struct TooltipDetails;

class TooltipFactory {
public:
    // Kinds 0 and 1: null for an empty image name.
    virtual Tooltip* createSpriteTooltip(Entity* entity, const TooltipDetails& details);
    virtual Tooltip* createBillboardTooltip(Entity* entity, const TooltipDetails& details);
    // Kinds 2 and 3: the entity fills the bar's record.
    virtual Tooltip* createProgressTooltip(Entity* entity, const TooltipDetails& details);
    virtual Tooltip* createStaticProgressTooltip(Entity* entity, const TooltipDetails& details);
    // Kinds 4 and 5: the game's; null here.
    virtual Tooltip* createEntityTooltip(Entity* entity, const TooltipDetails& details);
    virtual Tooltip* createDetailsTooltip(const TooltipDetails& details);
    // By kind; null for a kind outside 0..5.
    virtual Tooltip* createTooltip(Entity* entity, const TooltipDetails& details);
    virtual ~TooltipFactory() = default;
};

}  // namespace Vrn
