#pragma once
// A debris record: the building keys, then the clear price and time, the drops, the dialogue
// shown below the debris's level, the clearing model and sequence, and the idle tooltip. Debris
// never moves, never rotates and is hidden from the shop, whatever the entry says.

#include <cstdint>
#include <string>
#include <vector>

#include "BuildingInfo.h"

namespace Vrn {

class Price;

class DebrisInfo : public BuildingInfo {
public:
    DebrisInfo();
    ~DebrisInfo() override;

    void initFromJson(const JsonMap& json) override;
    // Whether "priceId" must name a price; a teaser has a repair price of its own.
    virtual bool requiresClearPrice() const { return true; }

    // "priceId": owned by the price table's cache.
    const Price* m_clearPrice = nullptr;
    // "clearTime", seconds.
    int32_t m_clearTime = 0;
    // "dropIds", in order.
    std::vector<std::string> m_dropIds;
    std::string m_lockedHudDialogId;
    std::string m_clearingModel;
    std::string m_clearingSequence;
    // The tooltip image over debris not being cleared (empty: none) and the script predicate
    // that must hold for it (empty holds).
    std::string m_customClearInfoTooltip;
    std::string m_customClearInfoTooltipEnabledPredicate;
};

}  // namespace Vrn
