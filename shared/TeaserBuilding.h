#pragma once
// Debris that teases a building to come: the player repairs it for a price and a time of its
// own. Least form until teaser buildings come: the repair reads the debris's clear time and
// price, the titles are empty (the modal's generic tokens), the repair image is the wrench and
// a repair request does nothing.

#include <cstdint>
#include <string>

#include "Debris.h"

namespace Vrn {

class TeaserBuilding : public Debris {
public:
    // What the clear-and-finish modal shows of the repair.
    virtual int32_t repairTime() const { return clearTime(); }
    // Title tokens while not repairing and while repairing; empty uses the modal's own.
    virtual std::string unlockTitle() const { return std::string(); }
    virtual std::string unlockingTitle() const { return std::string(); }
    virtual std::string repairModalImage() const { return "tvk_weenie_wrench.png"; }
    // Starts the repair (after the teaser's own premium confirmation when it costs premium).
    virtual void requestClear() {}
};

}  // namespace Vrn
