#pragma once
// The application delegate of the host program: makes the game interface in its constructor,
// as the engine's delegate requires, then lets the engine start.

#include "PlatformSettings.h"
#include "core/AppDelegate.h"

namespace Vrn {
class MinimalGame;
}

namespace Vrn::Host {

class HostAppDelegate : public AppDelegate {
public:
    explicit HostAppDelegate(PlatformSettings::Settings settings);
    ~HostAppDelegate() override;

    MinimalGame& game();
};

}  // namespace Vrn::Host
