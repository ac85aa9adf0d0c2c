#pragma once
// The base of everything an actor does over time: waiting, walking, playing an animation and
// sequences of these. It fixes the protocol between an actor and its behaviours (begin, start,
// update with a status, end), carries the name (for a 3D actor also the animation state that
// shows it), the type number game code inspects and the enabled flag sequences read, and can be
// assembled from three optional callbacks. It hears about placeables as a placeable listener.
// It does not own its actor; behaviours are held through shared pointers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "deco/PlaceableListener.h"
#include "math/Vec2.h"

namespace Vrn {

class Actor;
struct OverlayInfo;

class Behavior : public PlaceableListener {
public:
    // Results of start and update.
    enum Status : int { Failed = 0, Finished = 1, Running = 2 };

    Behavior(int type, const std::string& name, Actor* actor);
    Behavior(const Behavior&) = delete;
    Behavior& operator=(const Behavior&) = delete;
    // Abstract: only subclasses are made.
    ~Behavior() override = 0;

    // Placeables of the space; nothing in the base.
    void onPlaceableAdded(Placeable* placeable) override;
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override;
    void onPlaceableRemoved(Placeable* placeable) override;

    // The protocol: begin and start when it becomes current, update every frame, end when it
    // leaves the front. The base runs the callbacks that are set; start and update answer 2
    // (running) unless the update callback says otherwise.
    virtual void onBegin();
    virtual void onEnd();
    virtual int start(Actor* actor);
    virtual int update(double dt);

    // What it offers its actor, handles from its owner, visitors and the path it follows.
    // An empty record in the base.
    virtual std::shared_ptr<OverlayInfo> getInfo();
    // Nothing in the base.
    virtual void receiveInfo(const std::shared_ptr<void>& first, const std::shared_ptr<void>& second);
    // Calls the visitor with this behaviour.
    virtual void visit(const std::function<void(Behavior&)>& visitor);
    // Empty in the base.
    virtual std::vector<sg::Vec2> getPath();

    // Name, type, enabled flag and the actor it acts on.
    const std::string& getName() const { return m_name; }
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    Actor* getActor() const { return m_actor; }
    void setOnEnd(std::function<void()> onEnd) { m_onEnd = std::move(onEnd); }

protected:
    Actor* m_actor;
    std::string m_name;
    // Set by whoever builds the behaviour; each may stay empty.
    std::function<void()> m_onBegin;
    std::function<int(double)> m_onUpdate;
    std::function<void()> m_onEnd;
    bool m_enabled = true;
    int m_type;
};

}  // namespace Vrn
