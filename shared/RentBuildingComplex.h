#pragma once
// A building made of several managed rent buildings. Its managed buildings and tap modals come
// with the building complexes; this form names the kind for the notes and screens that carry it.

#include "Building.h"

namespace Vrn {

class RentBuildingComplex : public Building {
public:
    RentBuildingComplex() = default;
    ~RentBuildingComplex() override = default;
};

}  // namespace Vrn
