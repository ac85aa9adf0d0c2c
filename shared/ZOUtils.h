#pragma once
// Free functions that many game features share: saving on demand with the server's verdict,
// configured script predicates and integer expressions, times of day, the start of the server
// day, and small layout helpers (a centred row or column, a pulsing node). Apart from the
// pending save requests nothing here keeps state.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Lifetime.h"

namespace sg {
class Node;
}

namespace Vrn::ZOUtils {

namespace detail {

// One pending save request: the completion, then the lifetime that owns its note subscription.
struct save_game_helper {
    std::function<void(bool)> completion;
    Lifetime m_lifetime;

    const Lifetime& lifetime() const { return m_lifetime; }
};

// The open requests (stable addresses while they wait).
std::size_t pendingSaveCount();

}  // namespace detail

// Saving. The callback runs once, possibly before saveGame returns: false when the engine sent
// nothing; true once the server took this save or, after a failed one, a later save.
void saveGame(std::function<void(bool)> callback);
// As saveGame; with showSpinner a spinner covers the screen until the callback, which runs
// after the spinner is gone.
void saveGame(bool showSpinner, std::function<void(bool)> callback);

// Script expressions. An empty text gives the default without running anything; a failed run
// is logged by the script manager and gives false (predicate) or the default (integer).
bool evaluateLuaPredicate(const std::string& predicate, bool defaultValue);
int64_t evaluateLuaInteger(const std::string& expression, int64_t defaultValue);

// Time. "h:m:s", "m:s" or "s" (only the last three components count) in seconds; a component
// that is not a decimal integer is fatal ("Invalid conversion from '%s'").
int64_t parseTimeOfDay(const std::string& text);
// The server time of the start of the current day (multiples of 86400).
int64_t startOfToday();

// Layout. Places the nodes side by side (or stacked top down) centred in the container, with
// spacing between them, and adds each to the container.
void layoutCentered(sg::Node* container, const std::vector<sg::Node*>& nodes, bool horizontal, float spacing);
// A gentle endless scale-and-tint pulse; off stops the node's actions and restores it.
void setPulsing(sg::Node* node, bool on);

}  // namespace Vrn::ZOUtils

namespace Vrn {

// The choice at the index of the first predicate that holds (an empty text does not); when
// none holds, or that index is past the choices: the first or the last choice, or the fallback
// for no choices.
int64_t chooseByPredicate(const std::vector<int64_t>& choices, const std::vector<std::string>& predicates,
                          int64_t fallback, bool defaultFirst);

}  // namespace Vrn
