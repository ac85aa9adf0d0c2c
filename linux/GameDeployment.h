#pragma once
// The game object's deployment settings on Linux: the hosts and the four salts of the run's
// settings file (never the source), the product's identity values beside them.

#include "PlatformSettings.h"
#include "ZODeployment.h"

namespace Vrn::Host {

ZODeployment gameDeployment(const PlatformSettings::Settings& settings);
// Makes the settings the game object's source; call before the game object is made.
void registerGameDeployment(const PlatformSettings::Settings& settings);

}  // namespace Vrn::Host
