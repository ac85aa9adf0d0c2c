#pragma once
// Stamina: whether the player's stamina is in use. Least form until stamina comes: one flag of
// the process, announced when it is set.

namespace Vrn::Stamina {

// Posted after the flag was set.
struct EnabledChangedNote {
    bool enabled = false;
};

bool isEnabled();
void setEnabled(bool enabled);

}  // namespace Vrn::Stamina
