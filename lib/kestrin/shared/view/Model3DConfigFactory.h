#pragma once
// The model descriptions (binary section "3DModelConfig", id "name"); one per process.

#include <string_view>

#include "core/BinaryObjectFactory.h"
#include "view/Model3DConfig.h"

namespace Vrn {

class Model3DConfigFactory : public BinaryObjectFactory<Model3DConfig, Model3DConfigFactory> {
public:
    Model3DConfigFactory() : BinaryObjectFactory("3DModelConfig", "name") {}
    static Model3DConfigFactory& instance();

    // The record of the name; the shared empty config for an empty name.
    const Model3DConfig& configForName(std::string_view name);
    static const Model3DConfig& emptyConfig();
};

}  // namespace Vrn
