#pragma once
// Asks the campus play area's camera to run a named camera move ("charDialogOpen", ...).

#include <string>

namespace Vrn {

struct CampusCameraMoveNote {
    std::string move;
};

}  // namespace Vrn
