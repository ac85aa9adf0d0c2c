#include "SwitchPAVC.h"

#include "LoadingProgressBar.h"
#include "UIJsonOverrideManager.h"
#include "common/Notif/NC.h"
#include "view/AugmentedNode.h"
#include "view/ProgressLinear.h"
#include "view/View.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

SwitchPAVC::SwitchPAVC()
{
    nc().subscribe<CombatReadyNote>(LifetimeCallback<void(const CombatReadyNote&)>(
        [](SwitchPAVC& self, const CombatReadyNote&) { self.dismissWithEvent(); }, *this));
}

SwitchPAVC::~SwitchPAVC() { nc().unsubscribe(this); }

void SwitchPAVC::viewDidAppear()
{
    ViewController::viewDidAppear();
    loadView(UIJson::OverrideManager::instance().getJsonFilename(kLayoutObject, kDefaultLayout), true, 1.0f);
    getView()->attachChild(LoadingProgressBar::create(*this));
}

void SwitchPAVC::setProgress(float percent)
{
    AugmentedNode::getChild<ProgressLinear>(getView(), "progressBar")->setPercentage(percent, false);
}

}  // namespace Vrn
