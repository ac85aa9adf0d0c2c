#include "combat/CombatAntActor.h"

#include <utility>

namespace Vrn::Combat {

AntActor::AntActor(std::string combatantId, std::string modelId, int64_t uid)
    : m_combatantId(std::move(combatantId)), m_modelId(std::move(modelId)), m_uid(uid)
{
}

}  // namespace Vrn::Combat
