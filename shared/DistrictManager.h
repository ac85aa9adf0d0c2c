#pragma once
// The table of districts: section "Districts", keyed by "id", with the unlock order its reload
// builds: the districts without a predecessor in id order, then the chain that continues from the
// last of them, then every district the chain did not reach. One per process.

#include <string>
#include <vector>

#include "District.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class DistrictManager : public ConfigObjectFactory<District, DistrictManager> {
public:
    static DistrictManager& instance();

    // Reads the section again, then the unlock order.
    void reload() override;
    // A new district owned by the caller (a campus holds one per locked district): "Empty id in
    // %s" and "All configs empty for %s" are fatal; an id without an entry reads only its id.
    District* createConfig(const std::string& id) override;

    const std::vector<std::string>& unlockOrder() const { return m_unlockOrder; }

private:
    DistrictManager() : ConfigObjectFactory("Districts", "id") {}
    ~DistrictManager() override;

    std::vector<std::string> m_unlockOrder;
};

}  // namespace Vrn
