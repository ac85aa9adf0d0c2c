#pragma once
// The table of custom shaders (section "CustomShaders", id "id"), the shaders made in code from
// two file names, and the density shader applied to whole model trees. One per process.

#include <map>
#include <memory>
#include <string>

#include "core/ConfigObjectFactory.h"
#include "view/ShaderInfo.h"

namespace sg {
class Node;
}

namespace Vrn {

class ShaderFactory : public ConfigObjectFactory<ShaderInfo, ShaderFactory> {
public:
    ShaderFactory() : ConfigObjectFactory("CustomShaders", "id") {}
    static ShaderFactory& instance();

    // Records: configured or ad-hoc ones take precedence over the file names given.
    ShaderInfo* getConfig(const std::string& id) override;
    bool hasConfig(const std::string& id) override;
    std::shared_ptr<ShaderInfo> shaderFor(const std::string& id, const std::string& vertexShader,
                                          const std::string& fragmentShader);
    // Reads the section again; ad-hoc shaders stay reachable by id.
    void reload() override;

    // The density shader on every mesh of the node's tree.
    void applyDensityShader(sg::Node* node, bool useFirstTexture, bool transparent);
    static const ShaderInfo& densityShader();

private:
    std::map<std::string, std::shared_ptr<ShaderInfo>> m_adHoc;
};

}  // namespace Vrn
