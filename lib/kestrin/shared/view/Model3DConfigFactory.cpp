#include "view/Model3DConfigFactory.h"

namespace Vrn {

Model3DConfigFactory& Model3DConfigFactory::instance()
{
    static Model3DConfigFactory factory;
    return factory;
}

const Model3DConfig& Model3DConfigFactory::emptyConfig()
{
    static const Model3DConfig empty;
    return empty;
}

const Model3DConfig& Model3DConfigFactory::configForName(std::string_view name)
{
    if (name.empty()) return emptyConfig();
    return *getConfig(name);
}

}  // namespace Vrn
