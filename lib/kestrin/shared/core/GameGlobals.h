#pragma once
// The game's global settings object, as far as the engine reads it.

#include <string>

namespace Vrn {

class GameGlobals {
public:
    virtual ~GameGlobals() = default;
    // The help page opened after repeated failed starts when no "helpURL" is stored.
    virtual std::string getDefaultHelpUrl() const = 0;

    // The play space's measures; readers read them once and keep them.
    // World units per play-space tile.
    virtual int getTileSize() const = 0;
    // World height of one step of entity elevation.
    virtual int getElevationHeight() const = 0;
    // The scale of character models.
    virtual float characterScale() const = 0;
};

}  // namespace Vrn
