#include "Character.h"

namespace Vrn {

Character::Character(std::shared_ptr<ZOActorInfo> info) : Combatant(std::move(info)) {}

Character::Character(const std::string& kindName, const sg::Vec2& position) : Combatant(kindName, position) {}

Character::~Character() = default;

}  // namespace Vrn
