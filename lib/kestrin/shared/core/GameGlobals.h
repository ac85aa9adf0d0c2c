#pragma once
// The game's global settings object, as far as the engine reads it.

#include <string>

namespace Vrn {

class GameGlobals {
public:
    virtual ~GameGlobals() = default;
    // The help page opened after repeated failed starts when no "helpURL" is stored.
    virtual std::string getDefaultHelpUrl() const = 0;
    // The scale of 3D models in the game's world; props that screens attach are divided by it.
    virtual float getModelScale() const { return 1.0f; }
};

}  // namespace Vrn
