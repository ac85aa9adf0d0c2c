#pragma once
// A live event's prize ladder progress: the ladder's id and the prizes the player claimed. The
// prizes and their states come with the prize-ladder configuration; until then the ladder holds
// only its id and the claimed set, and building or refreshing its prizes does nothing.

#include <set>
#include <string>

namespace Vrn {

struct PrizeInfo;

class PrizeLadder {
public:
    void setId(const std::string& id) { m_id = id; }
    const std::string& id() const { return m_id; }
    // Builds the prizes from configuration and works out their states.
    void init() {}
    // Works out the prizes' states again.
    void refresh() {}

    // Claims the prize: its id joins the claimed set, "eventPrizeClaimed" is reported with it and
    // the prizes' states are worked out again.
    void claimPrize(const PrizeInfo& prize);

    std::set<std::string>& claimedPrizeIds() { return m_claimedPrizeIds; }
    const std::set<std::string>& claimedPrizeIds() const { return m_claimedPrizeIds; }

private:
    std::string m_id;
    std::set<std::string> m_claimedPrizeIds;
};

}  // namespace Vrn
