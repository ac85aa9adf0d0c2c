#pragma once
// The table of rents: section "BuildingRent", keyed by "buildingID" (an object by id, or an array
// re-keyed on load). It makes each rent building a rent of its own, of the kind the record names
// ("className", else "class", else "RegularRent"); an id without a record gets a rent that pays
// nothing. One per process, made on first use.

#include <string>

#include "Rent.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class RentManager : public ConfigObjectFactory<Rent, RentManager> {
public:
    // The rent kinds by class name.
    static constexpr const char* kRegularRent = "RegularRent";
    static constexpr const char* kDateLimitRent = "DateLimitRent";
    static constexpr const char* kQuantityLimitRent = "QuantityLimitRent";

    static RentManager& instance();

    // Making rents
    // A new rent owned by the caller, configured from the id's record; fatal for an empty id, an
    // empty section or an unknown class name.
    virtual Rent* newObjectForId(const std::string& id) const;
    // A new, unconfigured rent of the kind; fatal "Invalid className '%s' for Rent" otherwise.
    static Rent* createForClass(const std::string& className);

    // The factory's hooks: the class dispatch, and records through newObjectForId (so the shared
    // records of getConfig are made the same way).
    Rent* newObject(const std::string& className) override { return createForClass(className); }
    Rent* createConfig(const std::string& id) override { return newObjectForId(id); }

private:
    RentManager() : ConfigObjectFactory("BuildingRent", "buildingID") {}
};

}  // namespace Vrn
