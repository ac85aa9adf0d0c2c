#pragma once
// A building made of several managed rent buildings. Its managed buildings and tap modals come
// with the building complexes; this form names the kind for the notes and screens that carry it,
// and a tap on it when built and empty asks for its screen.

#include "Building.h"

namespace Vrn {

class RentBuildingComplex : public Building {
public:
    RentBuildingComplex() = default;
    ~RentBuildingComplex() override = default;

    // Built with nobody inside: asks for the complex screen; else the building's own tap.
    void onSelected(bool selected) override;
};

}  // namespace Vrn
