#include "SettingsViewController.h"

#include "2d/Node.h"

namespace Vrn {

SettingsViewController::SettingsViewController() : ZOSoundVC("SettingsViewController") {}

SettingsViewController::~SettingsViewController() = default;

}  // namespace Vrn
