#pragma once
// The cover shown while the game switches play areas for a battle: the loading layout (object
// "SwitchPA", overridable per event) with a bar that fills along a fixed time curve. The switch
// pushes it before it starts; it closes itself when the battle space posts CombatReadyNote.

#include "view/ViewController.h"

namespace Vrn {

// The battle's play area can be shown.
struct CombatReadyNote {};

class SwitchPAVC : public ViewController {
public:
    // Layout object id and its default file.
    static constexpr const char* kLayoutObject = "SwitchPA";
    static constexpr const char* kDefaultLayout = "ui_modal_LoadingViewController.json";

    SwitchPAVC();
    ~SwitchPAVC() override;

    // Lifecycle: shown, the layout loads and the bar clock starts.
    void onViewLoaded() override {}
    void viewDidAppear() override;

    // Sets the layout's "progressBar" (0 to 100) at once; the layout must have it.
    virtual void setProgress(float percent);
};

}  // namespace Vrn
