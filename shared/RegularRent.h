#pragma once
// The plain rent kind: pays for ever, or until its lifetime ("expirationTime") runs out or its
// expiration predicate holds. Every operation is the rent's own.

#include "Rent.h"

namespace Vrn {

class RegularRent : public Rent {};

}  // namespace Vrn
