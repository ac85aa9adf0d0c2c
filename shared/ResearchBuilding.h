#pragma once
// The building that researches recipe offers. Its research queue, collection and fast finish
// come with the research buildings; this form names the kind for the notes and screens that
// carry it.

#include "Building.h"

namespace Vrn {

class ResearchBuilding : public Building {
public:
    ResearchBuilding() = default;
    ~ResearchBuilding() override = default;
};

}  // namespace Vrn
