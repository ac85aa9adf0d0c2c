#pragma once
// A decoration: a building finished the moment it is placed. Where a building starts a timed
// construction, a decoration is built at once and announces itself as built; it may be placed
// repeatedly unless its record says otherwise. Otherwise it behaves as a building.

#include "Building.h"

namespace Vrn {

class Decoration : public Building {
public:
    Decoration();
    ~Decoration() override;

    // Built at once: state 2 with an empty countdown, then the updated and changed notes, the
    // opened note, the "DecoComplete" sound, the "decorationBuilt" objective and the
    // "buildDeco" report, in that order. Fatal without a campus, after all but the report.
    void startConstruction() override;
};

}  // namespace Vrn
