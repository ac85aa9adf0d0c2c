#pragma once
// The controls of the play area's cursors: a layout built hidden under the HUD view, wired once
// its file is read (at once when it is cached, later when it is still downloading).

#include <functional>
#include <memory>
#include <string>

#include "common/Lifetime.h"

namespace Vrn {

class View;

namespace CursorLayout {

// A hidden view under the parent loading the layout; wire runs with it once the layout is built,
// unless the owner's lifetime has ended by then.
View* load(View* parent, const std::string& fileName, std::weak_ptr<Lifetime::tag> owner,
           std::function<void(View*)> wire);

}  // namespace CursorLayout
}  // namespace Vrn
