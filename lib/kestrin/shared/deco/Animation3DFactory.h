#pragma once
// The animation records (binary section "Animation3D", id "name"); one per process, reloaded
// with the other configuration tables.

#include "core/BinaryObjectFactory.h"
#include "deco/Animation3DConfig.h"

namespace Vrn {

class Animation3DFactory : public BinaryObjectFactory<Animation3DConfig, Animation3DFactory> {
public:
    Animation3DFactory() : BinaryObjectFactory("Animation3D", "name") {}
    static Animation3DFactory& instance();
};

}  // namespace Vrn
