#pragma once
// Clearable debris on the campus. Its clearing comes with the debris feature; for now it is a
// building that the tap flow and the screens tell apart from the others.

#include "Building.h"

namespace Vrn {

class Debris : public Building {};

}  // namespace Vrn
