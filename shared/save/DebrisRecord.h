#pragma once
// The saved clearing state of debris (its Debris building kind).

#include <optional>
#include <string>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct DebrisRecord {
    bool clearing = false;
    double clearTimeRemaining = 0;
    std::string clearingCharacterId;

    // All three fields, the remaining time rounded up to whole seconds.
    void write(KestrinMessages::Entity& entity) const;
    static DebrisRecord read(const KestrinMessages::Entity& entity);
};

}  // namespace Vrn
