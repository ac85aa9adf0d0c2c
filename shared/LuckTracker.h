#pragma once
// The player's luck store: one running total per loot drop id, grown while a drop with a luck
// curve misses and spent when it hits. Entries start at 0 on first use and are never removed;
// every dropper of the player shares them. Owned by the game player and saved with it.

#include <map>
#include <string>

namespace KestrinMessages {
class LuckTracker;
}

namespace Vrn {

class LootDrop;

class LuckTracker {
public:
    // The drop's total, created at 0.
    float luckFor(const LootDrop& drop);
    // Adds to the drop's total, created at 0.
    void addLuck(const LootDrop& drop, float amount);
    // Takes 100 from an existing total; with clamp a result not above 0 becomes 0.
    void spendLuck(const LootDrop& drop, bool clamp);

    const std::map<std::string, float>& entries() const { return m_luck; }

    // Saved pairs set their entries (a later pair wins); others keep theirs.
    void load(const KestrinMessages::LuckTracker& message);
    // One pair per entry in ascending id order.
    void save(KestrinMessages::LuckTracker& message) const;

private:
    std::map<std::string, float> m_luck;
};

}  // namespace Vrn
