#pragma once
// The craft building that makes goons. What it crafts comes with the goon crafting; this form
// names the kind for the notes and screens that carry it, and a tap on it when built asks for its
// craft screen.

#include "CraftBuilding.h"

namespace Vrn {

class GoonCrafter : public CraftBuilding {
public:
    GoonCrafter() = default;
    ~GoonCrafter() override = default;

    // Built: plays "BuildingTapped" and asks for the goon crafter screen with no recipe; else the
    // building's own tap.
    void onSelected(bool selected) override;
};

}  // namespace Vrn
