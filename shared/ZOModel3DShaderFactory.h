#pragma once
// The game's factory of model shaders, installed by the game object: "OutlineShader",
// "RimShader", "RimGlowShader", "BuildingGlowShader", "BuildingLockedShader" and
// "BuildingMixShader" by exact name; any other name makes none.

#include "view/Model3DShaderFactory.h"

namespace Vrn {

class ZOModel3DShaderFactory : public Model3DShaderFactory {
public:
    Model3DShader* create(const std::string& name) override;
};

}  // namespace Vrn
