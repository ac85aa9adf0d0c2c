#include "view/Model3DShaderFactory.h"

namespace Vrn {

std::unique_ptr<Model3DShaderFactory>& Model3DShaderFactory::holder()
{
    static std::unique_ptr<Model3DShaderFactory> factory;
    return factory;
}

Model3DShaderFactory& Model3DShaderFactory::instance()
{
    std::unique_ptr<Model3DShaderFactory>& factory = holder();
    if (!factory) factory = std::make_unique<Model3DShaderFactory>();
    return *factory;
}

void Model3DShaderFactory::setInstance(std::unique_ptr<Model3DShaderFactory> factory)
{
    holder() = std::move(factory);
}

}  // namespace Vrn
