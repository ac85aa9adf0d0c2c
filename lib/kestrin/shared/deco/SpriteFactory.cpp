#include "deco/SpriteFactory.h"

namespace Vrn {

SpriteFactory::~SpriteFactory() = default;

// The sprite classes arrive with the play sprites; until then the factory makes none.
SimplePlaySprite* SpriteFactory::createSimpleSprite(Entity*, sg::Node*) { return nullptr; }
PlaySprite* SpriteFactory::createSprite(TiledEntity*, sg::Node*, bool) { return nullptr; }
PlaySprite* SpriteFactory::createSprite(TiledEntity* entity, sg::Node* parent) { return createSprite(entity, parent, false); }
sg::Node* SpriteFactory::createFloatingText(const FloatEventNote&, float) { return nullptr; }
sg::Node* SpriteFactory::createOverlay(const OverlayInfo&) { return nullptr; }

}  // namespace Vrn
