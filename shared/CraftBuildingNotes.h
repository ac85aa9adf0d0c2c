#pragma once
// Notes a craft building posts about its queue. Each is posted by value and delivered at once;
// the building and offer are valid only during delivery.

namespace Vrn {

class CraftBuilding;
class RecipeOffer;

// The queue changed: a head finished, a recipe was queued, or everything was finished at once.
struct QueueChangedNote {
    CraftBuilding* building = nullptr;
};

// A paid recipe joined the queue.
struct RecipeQueuedNote {
    CraftBuilding* building = nullptr;
    RecipeOffer* offer = nullptr;
};

// A craft slot was bought.
struct SlotAddedNote {
    CraftBuilding* building = nullptr;
};

}  // namespace Vrn
