#pragma once
// Objective events of game features (an episode started, a building finished, ...) reported to
// the local player's goals. Without a local player nothing is reported.

#include <cstdint>
#include <string>

namespace Vrn {

void updateObjectiveProgress(const std::string& eventName, const std::string& parameter, int64_t amount,
                             int32_t flags = 0);

}  // namespace Vrn
