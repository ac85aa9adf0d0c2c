#pragma once
// Told by the upgrade celebration when it takes the screen and when it is over.

namespace Vrn {

class EntityUpgradeDelegate {
public:
    virtual ~EntityUpgradeDelegate() = default;

    // The celebration's two moments.
    virtual void upgradeStarted() = 0;
    virtual void upgradeFinished() = 0;
};

}  // namespace Vrn
