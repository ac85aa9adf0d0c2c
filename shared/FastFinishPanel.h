#pragma once
// What the fast-finish panels of the building and debris modals share: the price text (grouped
// digits, or the free text below 1), the refresh timer that ticks every 1/60 s for as long as
// the panel's view lives, and the panel's place beside its entity (centred without a play area).

#include <cstdint>
#include <functional>
#include <string>

namespace Vrn {

class TiledEntity;
class View;

namespace FastFinishPanel {

constexpr const char* kDurationPattern = "%Cu %Cu %Cu %Cu";

std::string costText(int64_t cost);
// The timer is a child of the view.
void attachRefreshTimer(View* view, std::function<void(double)> refresh);
void placeBeside(View* view, const TiledEntity* entity);

}  // namespace FastFinishPanel

}  // namespace Vrn
