#pragma once
// Asks the tooltip layers to bounce an entity's sticky tooltip count times; special shows the
// special arrow image while it bounces.

namespace Vrn {

class Entity;

struct TooltipBounceNote {
    Entity* entity = nullptr;
    int count = 3;
    bool special = false;
};

}  // namespace Vrn
