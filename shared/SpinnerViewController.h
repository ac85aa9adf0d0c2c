#pragma once
// A screen that is nothing but a spinner with a scrim over its (empty) main view: pushed to block
// the screen while something waits, removed by whoever pushed it. The spinner is its overlay.

#include "view/ViewController.h"

namespace Vrn {

class SpinnerViewController : public ViewController {
public:
    SpinnerViewController();
    ~SpinnerViewController() override;

    // Shown: the spinner covers the main view.
    void viewDidAppear() override;
};

}  // namespace Vrn
