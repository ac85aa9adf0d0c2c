#include "ZOModel3DShaderFactory.h"

#include "BuildingGlowShader.h"
#include "BuildingLockedShader.h"
#include "BuildingMixShader.h"
#include "OutlineShader.h"
#include "RimGlowShader.h"
#include "RimShader.h"

namespace Vrn {

Model3DShader* ZOModel3DShaderFactory::create(const std::string& name)
{
    if (name == "OutlineShader") return new OutlineShader();
    if (name == "RimShader") return new RimShader();
    if (name == "RimGlowShader") return new RimGlowShader();
    if (name == "BuildingGlowShader") return new BuildingGlowShader();
    if (name == "BuildingLockedShader") return new BuildingLockedShader();
    if (name == "BuildingMixShader") return new BuildingMixShader();
    return Model3DShaderFactory::create(name);
}

}  // namespace Vrn
