#include "view/TextureConfigFactory.h"

namespace Vrn {

TextureConfigFactory& TextureConfigFactory::instance()
{
    static TextureConfigFactory factory;
    return factory;
}

std::string TextureConfigFactory::filenameOr(const std::string& keyOrName)
{
    TextureConfigFactory& factory = instance();
    if (!keyOrName.empty() && factory.hasConfig(keyOrName)) return factory.getConfig(keyOrName)->filename();
    return keyOrName;
}

}  // namespace Vrn
