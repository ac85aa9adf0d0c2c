#pragma once
// The chest lab: the building whose slots open chests. Its slots and openings come with the
// chests; this form names the kind for the notes and screens that carry it.

#include "Building.h"

namespace Vrn {

class ChestLab : public Building {
public:
    ChestLab() = default;
    ~ChestLab() override = default;
};

}  // namespace Vrn
