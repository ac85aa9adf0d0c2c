#pragma once
// The power-score screen the HUD's power button opens: the heroes' power scores and the tiers
// they reward. The tiers and their layout come with the battle perks screens; until then the
// screen opens over the HUD by name and closes on the back key.

#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn {

class PowerScoreVC : public ViewController {
public:
    PowerScoreVC();
};

}  // namespace Vrn
