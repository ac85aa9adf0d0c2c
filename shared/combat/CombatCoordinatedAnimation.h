#pragma once
// One coordinated presentation of the arena (an intro, an attack, a flinch, an outro), running
// from its construction: it only watches for its end, which comes with the combat camera's track,
// after a fixed duration, or when every waited-for combatant is back on its idle sequence (or
// gone). It owns the ended note and the completion; its destruction, however it comes, calls the
// completion and then posts the note. The arena holds at most one at a time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/CombatDeferredNotification.h"

namespace Vrn {
class ZOActor;
}

namespace Vrn::Combat {

class Ant;
class AntActor;

class CoordinatedAnimation {
public:
    // Made by AnimationLoader's builders. "Notification currently required." without a note; an
    // empty completion does nothing; with a duration nobody is waited for.
    CoordinatedAnimation(std::string name, std::function<void()> completion,
                         std::unique_ptr<IDeferredNotification> note, std::optional<float> duration,
                         std::vector<const Ant*> waitingFor);
    // Calls the completion, then posts the note.
    ~CoordinatedAnimation();
    CoordinatedAnimation(const CoordinatedAnimation&) = delete;
    CoordinatedAnimation& operator=(const CoordinatedAnimation&) = delete;

    // Time: dt in seconds; true once the end is reached.
    bool update(float dt);

    // State
    const std::string& getName() const { return m_name; }
    bool followsCamera() const { return m_followsCamera; }
    const std::optional<float>& remaining() const { return m_remaining; }
    size_t waitingCount() const { return m_waitingFor.size(); }

private:
    std::function<void()> m_completion;
    std::unique_ptr<IDeferredNotification> m_note;
    bool m_followsCamera = false;
    std::optional<float> m_remaining;
    // The waited-for combatants' actors: a combatant whose actor is gone is done.
    std::vector<std::weak_ptr<AntActor>> m_waitingFor;
    std::string m_name;
};

}  // namespace Vrn::Combat
