#include "CharacterActionBuildingProgressVC.h"

#include "CenterOnBuildingNote.h"
#include "common/Notif/NC.h"
#include "view/View.h"

namespace Vrn {

CharacterActionBuildingProgressVC::CharacterActionBuildingProgressVC(Building& building)
    : CharacterActionProgressVCBase("CharacterActionBuildingProgressVC"), m_building(&building)
{
}

CharacterActionBuildingProgressVC::~CharacterActionBuildingProgressVC() = default;

void CharacterActionBuildingProgressVC::reveal()
{
    if (View* view = getView()) view->setVisible(true);
    CenterOnBuildingNote note;
    note.building = m_building;
    note.reason = "inProgressModal";
    Notif::NC<Notif::Generic>::instance().post(note);
}

}  // namespace Vrn
