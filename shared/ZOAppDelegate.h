#pragma once
// The game's application delegate: creates the one game object in its constructor, so the game
// interface exists before the engine's launch asks for it. The rest of the application's life
// (starting the engine, pausing in the background, resuming) is the engine delegate's.

#include "core/AppDelegate.h"

namespace Vrn {

class ZOGame;

class ZOAppDelegate : public AppDelegate {
public:
    ZOAppDelegate();
    ~ZOAppDelegate() override;

    // Going to the background pauses the engine, as the engine delegate does.
    void onEnterBackground() override;

    // The game object, for the platform glue.
    ZOGame& game();
};

}  // namespace Vrn
