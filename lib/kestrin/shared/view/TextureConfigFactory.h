#pragma once
// The table of texture keys (section "TextureConfig", id "id"); one per process.

#include <string>

#include "core/ConfigObjectFactory.h"
#include "view/TextureConfig.h"

namespace Vrn {

class TextureConfigFactory : public ConfigObjectFactory<TextureConfig, TextureConfigFactory> {
public:
    TextureConfigFactory() : ConfigObjectFactory("TextureConfig", "id") {}
    static TextureConfigFactory& instance();

    // The file a key names, or the value itself when it names no record.
    static std::string filenameOr(const std::string& keyOrName);
};

}  // namespace Vrn
