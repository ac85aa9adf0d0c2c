#pragma once
// The request that centres the campus camera on a building, posted for the campus play area
// (which runs it: zooms by zoom, places the building at ratio of the screen and reports the
// reason to the tutorial).

#include <cstdint>
#include <functional>
#include <string>

namespace Vrn {

class Building;

struct CenterOnBuildingNote {
    Building* building = nullptr;
    std::string reason;
    std::function<void()> callback;  // none when empty
    int32_t flag = 0;
    float zoom = 0.0f;
    float ratio = 0.5f;
    float duration = -1.0f;  // negative: the default pan time
    int32_t flags = 0;
};

}  // namespace Vrn
