#pragma once
// A texture key and the file it names ("TextureConfig" records); models and materials name their
// textures by such keys.

#include <string>

#include "common/JsonMap.h"

namespace Vrn {

class TextureConfig {
public:
    virtual ~TextureConfig() = default;

    // Reading
    virtual void initFromJson(const JsonMap& json) { readJson(json); }
    void readJson(const JsonMap& json);

    // The record
    const std::string& id() const { return m_id; }
    const std::string& filename() const { return m_filename; }

private:
    std::string m_id;
    std::string m_filename;
};

}  // namespace Vrn
