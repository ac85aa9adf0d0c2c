// The action hint's row values; its construction and go target are the hint manager's target
// rules (HintTargets.cpp).
#include "CharacterActionHint.h"

#include <cmath>

#include "CharacterActionInfo.h"
#include "HintManager.h"

namespace Vrn {

bool CharacterActionHint::go()
{
    performGoAction();
    return true;
}

bool CharacterActionHint::isAvailable() const
{
    return HintManager::findHintCharacter(*this) != nullptr;
}

float CharacterActionHint::progress() const
{
    // Characters report no running action of an id until the character actions come; no
    // character is on this action, so there is no progress to show.
    return 0.0f;
}

float CharacterActionHint::duration() const
{
    if (!m_action) return 0.0f;
    return static_cast<float>(std::trunc(m_action->duration()));
}

}  // namespace Vrn
