#pragma once
// One coordinated presentation of the arena (an intro, an attack, an outro): a named timed step
// that carries the note the runner waits for. It owns that ended note and its completion; when
// it is destroyed it runs the completion and then dispatches the note once. The arena holds at
// most one at a time.

#include <functional>
#include <memory>
#include <string>

#include "combat/CombatDeferredNotification.h"

namespace Vrn::Combat {

class CoordinatedAnimation {
public:
    CoordinatedAnimation(std::string name, float duration, std::unique_ptr<IDeferredNotification> endedNote,
                         std::function<void()> completion = {});
    // Runs the completion, then dispatches the ended note.
    ~CoordinatedAnimation();
    CoordinatedAnimation(const CoordinatedAnimation&) = delete;
    CoordinatedAnimation& operator=(const CoordinatedAnimation&) = delete;

    // Time: advances by the seconds; true once the whole duration has passed.
    bool advance(float seconds);

    const std::string& name() const { return m_name; }
    float elapsed() const { return m_elapsed; }

private:
    std::string m_name;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    std::unique_ptr<IDeferredNotification> m_endedNote;
    std::function<void()> m_completion;
};

}  // namespace Vrn::Combat
