#pragma once
// Combat skins ("CombatSkin"): the look of one combatant in battle, keyed by the combatant's id.
// Read as far as the combatant in battle uses it: the 3D model and the HUD portrait.

#include <string>

#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

class SkinInfo {
public:
    void initFromJson(const JsonMap& json);

    std::string m_id;
    std::string m_model;
    std::string m_portrait;
};

// The "CombatSkin" table.
class SkinInfoFactory : public ConfigObjectFactory<SkinInfo, SkinInfoFactory> {
public:
    static SkinInfoFactory& instance();

private:
    SkinInfoFactory() : ConfigObjectFactory("CombatSkin", "id") {}
};

}  // namespace Vrn::Combat
