#pragma once
// The game's global settings object, as far as the engine reads it.

#include <string>

namespace Vrn {

class GameGlobals {
public:
    virtual ~GameGlobals() = default;
    // The help page opened after repeated failed starts when no "helpURL" is stored.
    virtual std::string getDefaultHelpUrl() const = 0;
    // World height of one step of entity elevation; the game's answer is 200.
    virtual int getElevationHeight() const { return 200; }
};

}  // namespace Vrn
