#pragma once
// How the engine reaches the game: the game object derives from this interface and registers
// itself while it is constructed.

namespace Vrn {

class GameInterface {
public:
    // The registered game; an assertion when none has been constructed yet.
    static GameInterface& getInstance();

    virtual ~GameInterface();

    // Called once at engine start: registers the engine's script bindings into the script
    // manager's state. Games call this first, then register their own functions.
    virtual void registerLuaBindings();

protected:
    GameInterface();
    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;
};

}  // namespace Vrn
