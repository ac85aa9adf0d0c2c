#pragma once
// Opening hint tooltips next to a tapped control: a request on a host node replaces the tooltip
// open there (a second request with the same key only closes it), places the new one beside its
// anchor (to the right in the host's left half, else to the left, kept inside the window) and
// marks the anchor with a pulsing "hintThrobber". The open tooltip is found again by its node
// name "hintTooltip"; nothing is kept here.

#include <cstdint>
#include <optional>
#include <string>

namespace Vrn {

class HintTooltipView;
class HintType;
class Price;
class Sprite;
class View;
class ViewController;

// A tooltip without quantity or buy area; the marker only when asked.
void addHintTooltipToNode(ViewController* host, View* hostNode, Sprite* anchor, const HintType& type,
                          const std::string& id, const std::string& key, bool addMarker);
// A material (kind 0) or currency (kind 1) tooltip with the have/needed count; always marked.
void addHintTooltipWithQuantity(ViewController* host, View* hostNode, const int32_t& kind, Sprite* anchor,
                                int64_t needed, const std::string& key, const std::string& id, const Price* price);
// The same on the host's main view.
void addHintTooltipWithQuantity(ViewController* host, const int32_t& kind, Sprite* anchor, int64_t needed,
                                const std::string& key, const std::string& id, const Price* price);
// Removes the tooltip named "hintTooltip" below the host node, with the host node's marker, and
// answers its key; nothing when none is open.
std::optional<std::string> removeHintTooltip(View* hostNode);
// Places the tooltip beside its anchor inside the host node, kept inside the window vertically.
void positionHintTooltip(HintTooltipView* tooltip, View* hostNode, Sprite* anchor);

}  // namespace Vrn
