#pragma once
// A building that crafts recipes. Its recipes, queues and craft screen come with the crafting
// buildings; this form only names the kind so that taps, notes and screens can tell it apart.

#include "Building.h"

namespace Vrn {

class CraftBuilding : public Building {
public:
    CraftBuilding() = default;
    ~CraftBuilding() override = default;
};

}  // namespace Vrn
