#pragma once
// The model descriptions (binary section "3DModelConfig", id "name"); one per process.

#include <memory>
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
    // As configForName, but a name the table lacks (or a table not loaded yet) gives the empty
    // config, reported in the content log, where a shown object must not stop the game.
    const Model3DConfig& configOrEmpty(std::string_view name);
    static const Model3DConfig& emptyConfig();
    // Shared ownership of a record this factory handed out (empty for any other config), so a
    // holder keeps it past a reload of the table.
    std::shared_ptr<const Model3DConfig> share(const Model3DConfig& config) const;
};

}  // namespace Vrn
