#pragma once
// A behaviour made of child behaviours that run one after the other, optionally starting over
// after the last, optionally going on past a child that failed. It owns its children through
// shared pointers and runs at most one of them at a time.
//
// The room it reserves for children matters: adding a child beyond it while one runs ends the
// running child and starts the sequence again from its first enabled child.

#include <cstddef>
#include <memory>
#include <vector>

#include "deco/Behavior.h"

namespace Vrn {

class BehaviorSequence : public Behavior {
public:
    // Repeat mode 1 starts again after the last child; a non-zero continueAfterFailure skips a
    // failed child like a finished one.
    BehaviorSequence(int type, const std::string& name, Actor* actor, std::size_t room, int repeatMode,
                     int continueAfterFailure);
    ~BehaviorSequence() override;

    // Children.
    // Grows the room to n (ending a running child first) and starts again; nothing when the
    // room is already there.
    void reserve(std::size_t n);
    void addBehavior(const std::shared_ptr<Behavior>& child);
    // Ends a running child and drops every child.
    void clear();
    std::size_t size() const { return m_children.size(); }
    std::size_t room() const { return m_room; }
    bool isRunning() const { return m_current != kNone; }
    // The running child; fatal without one.
    const std::shared_ptr<Behavior>& getBehavior() const;
    const std::vector<std::shared_ptr<Behavior>>& getChildren() const { return m_children; }

    // Passed to every child, in order.
    void onPlaceableAdded(Placeable* placeable) override;
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override;
    void onPlaceableRemoved(Placeable* placeable) override;

    // The protocol.
    // Its own begin callback, then the running child's onBegin.
    void onBegin() override;
    // The running child's onEnd, then its own end callback.
    void onEnd() override;
    // Starts from the first enabled child; 2 even when there is none.
    int start(Actor* actor) override;
    // 1 without a running child; otherwise the running child's status, moving on when it no
    // longer runs.
    int update(double dt) override;

    // The running child's record.
    std::shared_ptr<OverlayInfo> getInfo() override;
    void receiveInfo(const std::shared_ptr<void>& first, const std::shared_ptr<void>& second) override;
    // The children first, in order, then the sequence itself.
    void visit(const std::function<void(Behavior&)>& visitor) override;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Makes the first enabled child at or after the position the running one.
    void startFrom(std::size_t position, Actor* actor);

    std::vector<std::shared_ptr<Behavior>> m_children;
    std::size_t m_current = kNone;
    std::size_t m_room = 0;
    int m_repeatMode;
    int m_continueAfterFailure;
};

}  // namespace Vrn
