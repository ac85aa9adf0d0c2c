#pragma once
// The settings screen. Its panels come with the general game screens; until then it is an empty
// screen named "SettingsViewController" that closes like any other.

#include "ZOSoundVC.h"

namespace Vrn {

class SettingsViewController : public ZOSoundVC {
public:
    SettingsViewController();
    ~SettingsViewController() override;
};

}  // namespace Vrn
