#include "Character.h"

namespace Vrn {

Character::Character(std::shared_ptr<ZOActorInfo> info) : ZOActor(std::move(info)) {}

Character::Character(const std::string& kindName, const sg::Vec2& position) : ZOActor(kindName, position) {}

Character::~Character() = default;

}  // namespace Vrn
