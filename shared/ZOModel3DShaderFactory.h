#pragma once
// The game's factory of model shaders, installed by the game object. The game's own shaders
// come with its shader set; until then it makes the engine's (none).

#include "view/Model3DShaderFactory.h"

namespace Vrn {

class ZOModel3DShaderFactory : public Model3DShaderFactory {};

}  // namespace Vrn
