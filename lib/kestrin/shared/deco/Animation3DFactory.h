#pragma once
// The animation records (binary section "Animation3D", id "name"); one per process, reloaded
// with the other configuration tables.

#include "core/BinaryObjectFactory.h"
#include "deco/Animation3DConfig.h"

namespace Vrn {

class Animation3DFactory : public BinaryObjectFactory<Animation3DConfig, Animation3DFactory> {
public:
    // Making the factory installs the 3D layer's view of its records (AnimationConfigFiles).
    Animation3DFactory();
    static Animation3DFactory& instance();
};

}  // namespace Vrn
