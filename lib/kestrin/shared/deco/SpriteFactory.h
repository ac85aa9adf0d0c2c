#pragma once
// Turns entities and descriptions into scene nodes: play sprites, simple play sprites, floating
// texts and overlays. The engine's factory makes the engine's classes; a game overrides the
// play-sprite operations to make its own sprite classes. No state.

namespace sg {
class Node;
}

namespace Vrn {

class Entity;
class PlaySprite;
class SimplePlaySprite;
class TiledEntity;
struct FloatEventNote;
struct OverlayInfo;

class SpriteFactory {
public:
    virtual ~SpriteFactory();

    // Sprites of entities, added to the parent; the flag asks the sprite to hide its overlays.
    virtual SimplePlaySprite* createSimpleSprite(Entity* entity, sg::Node* parent);
    virtual PlaySprite* createSprite(TiledEntity* entity, sg::Node* parent, bool overlaysHidden);
    virtual PlaySprite* createSprite(TiledEntity* entity, sg::Node* parent);

    // Nodes from descriptions (autoreleased, not added anywhere).
    // The rising text of the note at the uniform scale, started.
    virtual sg::Node* createFloatingText(const FloatEventNote& note, float scale);
    // Null for a kind that makes no node; fatal for particles without plists.
    virtual sg::Node* createOverlay(const OverlayInfo& overlay);
};

}  // namespace Vrn
