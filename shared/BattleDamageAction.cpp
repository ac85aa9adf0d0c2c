#include "BattleDamageAction.h"

#include <memory>

#include "Campus.h"
#include "Character.h"
#include "ZOActions.h"
#include "ZOActionsCampusSupport.h"
#include "ZOPlayer.h"
#include "common/JsonMap.h"

namespace Vrn::BattleDamageAction {

void setBattleDamage(const std::string& argument)
{
    const JsonMap arguments = ZOActions::parseJsonArguments(argument);
    const float damage = arguments.getFloatOr("damage", 0.0f);
    ZOPlayer* player = ZOPlayer::hasLocal() ? ZOPlayer::local() : nullptr;
    Campus* campus = player ? player->currentCampusOrNull() : nullptr;
    for (const std::string& id : arguments.getStringList("characters")) {
        const std::shared_ptr<Character> character = campus ? campus->findCharacterById(id) : nullptr;
        if (!character) {
            VRN_ZOACTIONS_ERROR("Failed to set battle damage. [id=%s]", id.c_str());
            continue;
        }
        character->setHealthDeficitFraction(damage);
    }
}

}  // namespace Vrn::BattleDamageAction
