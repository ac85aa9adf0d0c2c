#pragma once
// Makes the named shaders of models; the base makes none. The game installs its own factory as
// the process-wide one.

#include <memory>
#include <string>

namespace Vrn {

class Model3DShader;

class Model3DShaderFactory {
public:
    virtual ~Model3DShaderFactory() = default;

    // A new shader for the name, owned by the caller, or null.
    virtual Model3DShader* create(const std::string& name) { return nullptr; }

    // The process-wide factory (a base one until another is installed).
    static Model3DShaderFactory& instance();
    // Installs the factory, destroying the previous one.
    static void setInstance(std::unique_ptr<Model3DShaderFactory> factory);

private:
    static std::unique_ptr<Model3DShaderFactory>& holder();
};

}  // namespace Vrn
