#pragma once
// What the tooltip machinery and the entities know of a play space: whether it is a visited
// friend's. Notes filtered on a space carry it as this type.

#include "model/ModelObject.h"

namespace Vrn {

class SpaceInterface : public ModelObject {
public:
    // True while the space belongs to a visited friend's player.
    virtual bool isRemote() const = 0;
};

}  // namespace Vrn
