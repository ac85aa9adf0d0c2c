#pragma once
// A custom shader ("CustomShaders" record): either a built-in program of the scene engine's
// program cache, or a program built from a vertex and a fragment source file of the file cache
// and cached under the shader's id.

#include <string>

#include "common/JsonMap.h"

namespace sg {
class GLProgram;
}

namespace Vrn {

class ShaderInfo {
public:
    ShaderInfo() = default;
    ShaderInfo(std::string id, std::string vertexShader, std::string fragmentShader);
    virtual ~ShaderInfo() = default;

    // Reading
    virtual void initFromJson(const JsonMap& json) { readJson(json); }
    void readJson(const JsonMap& json);

    // The program (cached, or built on demand); null when it cannot be read or built. A failed
    // build is reported as a content error and tried again on the next request.
    sg::GLProgram* program() const;

    // The record
    const std::string& id() const { return m_id; }
    const std::string& sceneShaderId() const { return m_sceneShaderId; }
    const std::string& vertexShader() const { return m_vertexShader; }
    const std::string& fragmentShader() const { return m_fragmentShader; }

private:
    std::string m_id;
    std::string m_sceneShaderId;
    std::string m_vertexShader;
    std::string m_fragmentShader;
};

}  // namespace Vrn
