#pragma once
// The crime-scene investigation building. Its sets, slots and investigations come with the
// investigations; this form names the kind for the notes and screens that carry it.

#include "Building.h"

namespace Vrn {

class CSIBuilding : public Building {
public:
    CSIBuilding() = default;
    ~CSIBuilding() override = default;
};

}  // namespace Vrn
