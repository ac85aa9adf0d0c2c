#pragma once
// The platform's application configuration: the element of the configuration section
// "AppConfig" whose "platform" equals the device's "os_type", chosen when the configuration is
// ready. Empty before that; readers look their keys up with their own defaults.

#include "common/JsonMap.h"

namespace Vrn::AppConfig {

const JsonMap& get();
// Chooses the first object element of "AppConfig" whose "platform" is osType (none: empty).
void select(const JsonArray& section, const std::string& osType);
// Replaces the chosen configuration.
void set(const JsonMap& config);

}  // namespace Vrn::AppConfig
