#pragma once
// Notes a research building posts about its research (the collection note and the screen request
// are the dialog manager's, in DialogNotes.h). Delivered at once; pointers are valid only during
// delivery.

namespace Vrn {

class RecipeOffer;
class ResearchBuilding;

// A paid research has started.
struct ResearchStartedNote {
    ResearchBuilding* building = nullptr;
    RecipeOffer* offer = nullptr;
};

// A research has ended, by its timer or by a fast finish.
struct ResearchCompletedNote {
    ResearchBuilding* building = nullptr;
    RecipeOffer* offer = nullptr;
};

}  // namespace Vrn
