#pragma once
// A floater: a collected gain's icon that pops up where it was collected, flashes, optionally
// shows a short text, then flies with a light-ray trail to its HUD counter, announces its
// arrival (sound, the note of its kind, the tutorial event) and removes itself. Built from a
// float event; it owns its node references and a copy of the event. Main thread only.

#include <memory>

#include "FloaterModelObject.h"
#include "2d/Node.h"
#include "math/Vec2.h"

namespace Vrn {

class ZOPlayer;

class ZOFloater : public sg::Node, public FloaterModelObject {
public:
    // A new autoreleased floater; null when its icon cannot be made. usePlayArea: the event's
    // position lies in the game's play area (else in its source node, seen by its camera).
    static ZOFloater* create(const FloatEventInfo& event, ZOPlayer* player, int usePlayArea);
    ~ZOFloater() override;

    bool init() override;
    // Starts the floater (after the event's delay) towards the target, a point in its parent's
    // space. Called once.
    void flyTo(const sg::Vec2& target);
    FloatEventInfo floatEvent() const override;

    // The parts, for whoever shows or inspects them.
    sg::Node* icon() const;
    sg::Node* flash() const;
    sg::Node* label() const;

private:
    class Impl;

    ZOFloater(const FloatEventInfo& event, ZOPlayer* player, int usePlayArea);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace Vrn
