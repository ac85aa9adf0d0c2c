#include "FullScreenDialogVC.h"

#include "CampusCameraMoveNote.h"
#include "common/Notif/NC.h"

namespace Vrn {

FullScreenDialogVC::FullScreenDialogVC(bool closeCameraOnExit) : m_closeCameraOnExit(closeCameraOnExit) {}

FullScreenDialogVC::~FullScreenDialogVC() = default;

void FullScreenDialogVC::setAction(const std::string& name, const std::string& argument)
{
    m_actionName = name;
    m_actionArgument = argument;
    m_hasAction = true;
}

void FullScreenDialogVC::viewDidAppear()
{
    onDialogShown();
    ViewController::viewDidAppear();
    openCamera();
}

void FullScreenDialogVC::viewDidDisappear()
{
    ViewController::viewDidDisappear();
    closeCamera();
    onDialogClosed();
}

void FullScreenDialogVC::openCamera()
{
    Notif::NC<Notif::Generic>::instance().post(CampusCameraMoveNote{"charDialogOpen"});
}

void FullScreenDialogVC::closeCamera()
{
    if (m_closeCameraOnExit) Notif::NC<Notif::Generic>::instance().post(CampusCameraMoveNote{"charDialogClose"});
}

}  // namespace Vrn
