#pragma once
// A teaser building's record (class "Weenie"): the debris keys, then what the teaser stands for
// (a building, a hero or both), the repair screen's image and titles, the repair price, the
// sequences played while it is locked, automatic repair at its unlock level and the building
// that replaces it at an early unlock. Filled once when read.

#include <string>
#include <vector>

#include "DebrisInfo.h"
#include "math/Vec2.h"

namespace Vrn {

class TeaserBuildingInfo : public DebrisInfo {
public:
    void initFromJson(const JsonMap& json) override;
    bool requiresClearPrice() const override { return false; }

    static constexpr const char* kDefaultRepairImage = "tvk_weenie_wrench.png";

    std::string m_lockedBlockTitle;
    std::string m_lockedBlockDescription;
    std::string m_repairModalImage;
    std::string m_unlockTitle;
    std::string m_unlockingTitle;
    std::string m_unlockedCharacter;
    std::string m_unlockedBuilding;
    // Price id of the repair; empty: the unlocked building's price, else "freePrice".
    std::string m_weenieClearCost;
    bool m_hasCharacterUnlockOffset = false;
    sg::Vec2 m_characterUnlockOffset{0.0f, 0.0f};
    std::vector<std::string> m_weenieLockedSequences;
    bool m_weenieAutorepairOnUnlock = false;
    std::string m_earlyUnlockBuildingSwap;
};

}  // namespace Vrn
