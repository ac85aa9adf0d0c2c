#pragma once
// The game object's deployment settings on Linux: the hosts and the four salts of the run's
// settings file (never the source), the product's identity values beside them. The outside
// services' identifiers are settings of the run too, never compiled in: "socialAppId" (the
// Facebook application id); a service whose identifier is missing is off.

#include <nlohmann/json_fwd.hpp>

#include "PlatformSettings.h"
#include "ZODeployment.h"

namespace Vrn::Host {

// The settings file's object gives the outside services' identifiers (empty without one).
ZODeployment gameDeployment(const PlatformSettings::Settings& settings, const nlohmann::json& file);
// Makes the settings the game object's source; call before the game object is made. The
// outside services' identifiers are read from the settings file.
void registerGameDeployment(const PlatformSettings::Settings& settings);

}  // namespace Vrn::Host
