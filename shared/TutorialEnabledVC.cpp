#include "TutorialEnabledVC.h"

#include "2d/Node.h"

#include "view/View.h"

namespace Vrn {

TutorialEnabledVC::TutorialEnabledVC(const std::string& name) : ZOSoundVC(name) {}

TutorialEnabledVC::~TutorialEnabledVC() = default;

void TutorialEnabledVC::addFingerNode(sg::Node* finger, int zOrder)
{
    if (View* view = getView()) view->attachChildWithOrder(finger, zOrder);
}

sg::Node* TutorialEnabledVC::rootNode()
{
    return getView();
}

void TutorialEnabledVC::showFingerById(const std::string&) {}

}  // namespace Vrn
