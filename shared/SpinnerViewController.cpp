#include "SpinnerViewController.h"

#include "ZOSpinnerView.h"

namespace Vrn {

SpinnerViewController::SpinnerViewController() = default;

SpinnerViewController::~SpinnerViewController() = default;

void SpinnerViewController::viewDidAppear()
{
    ViewController::viewDidAppear();
    // Shown again after being covered: one spinner only.
    removeOverlay();
    setOverlay(ZOSpinnerView::create(getView(), true));
}

}  // namespace Vrn
