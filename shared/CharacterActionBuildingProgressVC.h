#pragma once
// The screen of the actions running in a building. Its panels come with the character-action
// screens; it can be shown again after it was hidden for an upgrade. Keeps the building (not
// owned).

#include "CharacterActionProgressVCBase.h"

namespace Vrn {

class Building;

class CharacterActionBuildingProgressVC : public CharacterActionProgressVCBase {
public:
    explicit CharacterActionBuildingProgressVC(Building& building);
    ~CharacterActionBuildingProgressVC() override;

    Building* building() const { return m_building; }

    // Shows the screen's view again and centres the camera on its building ("inProgressModal").
    void reveal();

private:
    Building* m_building;
};

}  // namespace Vrn
