#pragma once
// The saved craft queue of a crafting building (its CraftBuilding kind). Recipe-offer ids stay text
// here; the owning building resolves them in the player's catalogue, whose lookup ends the load for
// an unknown id.

#include <cstdint>
#include <string>
#include <vector>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct CraftRecord {
    double headTimeRemaining = 0;  // 0 with an empty queue
    int64_t slotCount = 0;
    std::vector<std::string> queued;    // head first
    std::vector<std::string> finished;  // list order

    // Both required fields always, queue head first, then the finished list.
    void write(KestrinMessages::Entity& entity) const;
    // The slot count is at least `baseSlots`; an absent record reads as an empty queue.
    static CraftRecord read(const KestrinMessages::Entity& entity, int64_t baseSlots);
};

}  // namespace Vrn
