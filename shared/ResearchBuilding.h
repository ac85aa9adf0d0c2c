#pragma once
// The building that researches recipe offers. Its research queue, collection and fast finish
// come with the research buildings; this form names the kind for the notes and screens that
// carry it, and a tap on it when built (nothing is ever waiting to be collected yet) asks for its
// research screen.

#include "Building.h"

namespace Vrn {

class ResearchBuilding : public Building {
public:
    ResearchBuilding() = default;
    ~ResearchBuilding() override = default;

    // Built: plays "BuildingTapped" and asks for the research screen with no recipe; else the
    // building's own tap.
    void onSelected(bool selected) override;
};

}  // namespace Vrn
