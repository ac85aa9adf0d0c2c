#pragma once
// TEMPORARY stand-in until the building lands.
#include <string>
#include "deco/TiledEntity.h"
namespace Vrn {
class RentBuilding : public TiledEntity {
public:
    std::string configId;
    const std::string& getConfigId() const { return configId; }
};
}  // namespace Vrn
