#pragma once
// The saved state of crafting and research buildings (their CraftBuilding and ResearchBuilding
// kinds). Recipe-offer ids stay text here; the owning building resolves them in the player's
// catalogue, whose lookup ends the load for an unknown id.

#include <cstdint>
#include <map>
#include <set>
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

struct ResearchRecord {
    std::vector<std::string> collectible;
    std::set<std::string> fastFinished;
    std::map<std::string, double> inProgress;  // recipe-offer id -> seconds remaining

    void write(KestrinMessages::Entity& entity) const;
    // Duplicates in the fast-finished list collapse; a later in-progress duplicate wins.
    static ResearchRecord read(const KestrinMessages::Entity& entity);
};

}  // namespace Vrn
