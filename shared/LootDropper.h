#pragma once
// A loot dropper: an owner of one saved roll that turns lists of loot drop ids into a reward
// bundle, either every drop the roll reaches (threshold) or one drop chosen by weight. The same
// roll judges a whole list; luck totals change with every decision.

#include <string>
#include <vector>

#include "RollSaver.h"

namespace Vrn {

class LootDrop;
class Reward;

class LootDropper : public RollSaver {
public:
    // A drawn roll; with a message, its saved roll when present.
    LootDropper() = default;
    explicit LootDropper(const KestrinMessages::MaterialDropper& saved);
    virtual ~LootDropper() = default;

    // Adds a drop that hit to the bundle: its configured reward.
    virtual void addDrop(Reward& reward, const LootDrop& drop);

    // Every eligible drop whose effective probability reaches the roll, in list order.
    void rollDrops(const std::vector<std::string>& dropIds, Reward& reward);
    // One eligible drop chosen by weight, or null (none eligible, or rounding at the top).
    // The drop is the table's record, valid until the table is read again.
    const LootDrop* pickDrop(const std::vector<std::string>& dropIds);
    // Adds the picked drop, when there is one.
    void dropOne(const std::vector<std::string>& dropIds, Reward& reward);
};

}  // namespace Vrn
