#pragma once
// The inventory types items are kept under. Least form until the inventory screens come: the
// loot, material and reward types and the campus drawer categories.

#include <string>
#include <vector>

namespace Vrn {

class InventoryManager {
public:
    static InventoryManager& shared();

    const std::vector<std::string>& types() const { return m_types; }
    bool hasType(const std::string& type) const;

private:
    InventoryManager();

    std::vector<std::string> m_types;
};

}  // namespace Vrn
