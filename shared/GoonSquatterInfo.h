#pragma once
// The configuration record of a goon squatter (class "GoonSquatter"): the squatter keys and
// "garrisonDefenseId", the garrison defence it guards with. Its other keys are read by its
// subsystem.

#include <string>

#include "SquatterInfo.h"

namespace Vrn {

class GoonSquatterInfo : public SquatterInfo {
public:
    void initFromJson(const JsonMap& record) override;

    // The garrison defence id; empty when the record names none. The defence records themselves
    // come with garrisons.
    const std::string& garrisonDefenseId() const { return m_garrisonDefenseId; }
    bool hasGarrisonDefense() const { return !m_garrisonDefenseId.empty(); }

private:
    std::string m_garrisonDefenseId;
};

}  // namespace Vrn
