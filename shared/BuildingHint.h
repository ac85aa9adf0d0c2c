#pragma once
// A hint that points at a placeable: the placeable record's image and name; the go fields are set
// by the building lists.

#include <string>

#include "Hint.h"

namespace Vrn {

class BuildingHint : public Hint {
public:
    // Image and localised name of the placeable record; both stay empty for an unknown id.
    explicit BuildingHint(const std::string& placeableId);
    ~BuildingHint() override = default;

    bool go() override;

    std::string m_placeableId;
};

}  // namespace Vrn
