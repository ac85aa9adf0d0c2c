#pragma once
// The play sprite of a campus actor (hero): its model, outline and shadow, its facing, and the
// notes of its actor. Main thread only.

#include "ZOPlaySprite.h"

namespace Vrn {

class ZOActor;

class ZOActorSprite : public ZOPlaySprite {
public:
    // A sprite bound to the actor and added to the parent; autoreleased.
    static ZOActorSprite* create(ZOActor* actor, sg::Node* parent, int option);

    ~ZOActorSprite() override;

protected:
    ZOActorSprite() = default;
};

}  // namespace Vrn
