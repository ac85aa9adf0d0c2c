#pragma once
// The application delegate of the host program: makes the game interface in its constructor,
// as the engine's delegate requires, then lets the engine start.

#include "linux/PlatformSettings.h"
#include "core/AppDelegate.h"

namespace Vrn::Host {

class HostAppDelegate : public AppDelegate {
public:
    explicit HostAppDelegate(PlatformSettings::Settings settings);
    ~HostAppDelegate() override;
};

}  // namespace Vrn::Host
