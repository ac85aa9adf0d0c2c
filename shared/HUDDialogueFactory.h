#pragma once
// The HUD dialogue table: section "HUDDialogue" keyed by "id". One per process.

#include <string>

#include "HUDDialogue.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class HUDDialogueFactory : public ConfigObjectFactory<HUDDialogue, HUDDialogueFactory> {
public:
    static HUDDialogueFactory& instance();

    HUDDialogue* newObject(const std::string&) override { return new HUDDialogue(); }

private:
    HUDDialogueFactory() : ConfigObjectFactory("HUDDialogue", "id") {}
};

}  // namespace Vrn
