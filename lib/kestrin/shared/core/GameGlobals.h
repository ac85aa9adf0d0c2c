#pragma once
// The game's global settings object, as far as the engine reads it.

#include <string>

namespace Vrn {

class GameGlobals {
public:
    virtual ~GameGlobals() = default;
    // The help page opened after repeated failed starts when no "helpURL" is stored.
    virtual std::string getDefaultHelpUrl() const = 0;

    // The play space's measures: world units per tile, world height of one step of elevation,
    // and the scale of character models. Readers read them once and keep them.
    virtual int getTileSize() const = 0;
    virtual int getElevationHeight() const = 0;
    virtual float characterScale() const = 0;
};

}  // namespace Vrn
