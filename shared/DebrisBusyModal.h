#pragma once
// The modal that tells the player a smasher is still clearing another debris
// ("tvk_building_is_busy_modal.json"): the smasher's busy title and text, that clearing's
// fast-finish price (refreshed every frame) and a button that offers its fast finish. When that
// clearing ends it tells its delegate (while the delegate lives) and closes; the close button
// calls no delegate. The delegate, character and debris outlive it (the screen that asked stays
// below it).

#include <memory>

#include "view/ViewController.h"

namespace Vrn {

class ActionBusyDelegate;
class Character;
class Debris;

class DebrisBusyModal : public ViewController {
public:
    struct Impl;

    static constexpr const char* kLayoutFile = "tvk_building_is_busy_modal.json";

    DebrisBusyModal(ActionBusyDelegate* delegate, Character* character, Debris* debris);
    ~DebrisBusyModal() override;

    void onViewLoaded() override;
    void viewDidAppear() override;

    Impl& impl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Vrn
