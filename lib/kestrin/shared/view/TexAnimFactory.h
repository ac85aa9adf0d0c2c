#pragma once
// The texture animations of model meshes (section "TexAnimMesh", id "id"); one per process.

#include "core/ConfigObjectFactory.h"
#include "view/TexAnimInfo.h"

namespace Vrn {

class TexAnimFactory : public ConfigObjectFactory<TexAnimInfo, TexAnimFactory> {
public:
    TexAnimFactory() : ConfigObjectFactory("TexAnimMesh", "id") {}
    static TexAnimFactory& instance()
    {
        static TexAnimFactory factory;
        return factory;
    }
};

}  // namespace Vrn
