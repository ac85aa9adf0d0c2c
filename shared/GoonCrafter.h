#pragma once
// The craft building that makes goons. What it crafts comes with the goon crafting; this form
// names the kind for the notes and screens that carry it.

#include "CraftBuilding.h"

namespace Vrn {

class GoonCrafter : public CraftBuilding {
public:
    GoonCrafter() = default;
    ~GoonCrafter() override = default;
};

}  // namespace Vrn
