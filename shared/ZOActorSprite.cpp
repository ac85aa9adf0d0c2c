#include "ZOActorSprite.h"

#include <new>

#include "ZOActor.h"

namespace Vrn {

ZOActorSprite* ZOActorSprite::create(ZOActor* actor, sg::Node* parent, int option)
{
    auto* sprite = new (std::nothrow) ZOActorSprite();
    if (!sprite) return nullptr;
    sprite->autorelease();
    sprite->initWithEntity(actor, parent, option != 0, true);
    return sprite;
}

ZOActorSprite::~ZOActorSprite() = default;

}  // namespace Vrn
