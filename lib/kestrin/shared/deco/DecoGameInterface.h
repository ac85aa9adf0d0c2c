#pragma once
// The game interface of games that have a play space. It adds the current play area (the node
// that shows the player's space; not retained, the scene keeps it), the sprite factory through
// which play-space sprites are made (the engine's, held by value), the decorate cursor factory,
// the screen centre, the play touch recognizer's listener and the script functions that count
// placeables. Constructing it registers the play space's script actions.

#include <memory>

#include "core/GameInterface.h"
#include "deco/OverlayMaker.h"
#include "deco/SpriteFactory.h"

namespace sg {
class EventListenerTouchAllAtOnce;
class Node;
}

namespace Vrn {

class DecoPlayArea;
class DecorateCursor;
class TooltipFactory;

class DecoGameInterface : public GameInterface {
public:
    // The game interface singleton seen as this class; fatal when the game's is another kind.
    static DecoGameInterface& getInstance();

    DecoGameInterface();
    virtual ~DecoGameInterface();

    // Touches and scripts.
    // The play touch recognizer's all-at-once listener.
    virtual sg::EventListenerTouchAllAtOnce* getTouchListener();
    PlayTouchRecognizer* touchRecognizer() override;
    // The engine's functions, then "placeables", "placeablesWithId" and "placeablesWithClass".
    void registerLuaBindings() override;

    // The play area.
    // Replaces the play area with createPlayArea's (none when it gives null), centred under the
    // parent; applies the clear colour and posts PlayAreaInitialized either way.
    void switchPlayArea(sg::Scene* parent, std::shared_ptr<Player> player) override;
    bool hasPlayArea() override;
    // The reset step of the base, then the play area leaves the scene and is forgotten.
    void onReset() override;
    // Fatal "Called getPlayArea before play area exists" without one.
    virtual DecoPlayArea* getPlayArea();
    // Half the virtual screen size.
    virtual sg::Vec2 screenCenter();
    // Removes the play area from its parent and forgets it.
    void detachPlayArea();

    // Factories.
    virtual TooltipFactory* getTooltipFactory() = 0;
    virtual std::shared_ptr<DecorateCursor> createDecorateCursor(DecoPlayArea* playArea);
    virtual SpriteFactory* getSpriteFactory();
    // The play area for the player's current space, or null.
    virtual DecoPlayArea* createPlayArea(std::shared_ptr<Player> player) = 0;

private:
    // Flat sprites reach the sprite factory's overlays through this.
    struct Overlays : OverlayMaker {
        DecoGameInterface* game = nullptr;
        sg::Node* createOverlay(const OverlayInfo& overlay) override;
    };

    DecoPlayArea* m_playArea = nullptr;
    SpriteFactory m_spriteFactory;
    Overlays m_overlays;
};

}  // namespace Vrn
