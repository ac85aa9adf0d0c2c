#pragma once
// The battle's loading screen: the play-area switch screen whose bar never runs ahead of the
// arena's download. The arena feeds the cap every tick while its download lasts; the screen
// closes itself when the battle starts (Event::Start), even below 100%. The view-controller
// manager owns it; the arena keeps only a weak reference.

#include "2d/Node.h"
#include "SwitchPAVC.h"

namespace Vrn::Combat {

class LoadingVC : public SwitchPAVC {
public:
    LoadingVC();
    ~LoadingVC() override;

    // Progress: the cap is clamped to 0..100; the bar shows the given value within 0..cap.
    void setMaxProgress(float percent);
    float maxProgress() const { return m_maxProgress; }
    void setProgress(float percent) override;

private:
    float m_maxProgress = 0.0f;
};

}  // namespace Vrn::Combat
