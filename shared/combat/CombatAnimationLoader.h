#pragma once
// Gathers one coordinated animation of the arena before it plays: the note it will post at its
// end, the camera work, one sequence per taking-part combatant with where it stands, an optional
// fixed duration and a name. Building it (only on a loader about to be discarded) starts
// everything at once and hands the note to the animation; a loader discarded unbuilt drops its
// note unposted. The locators belong to the arena space and outlive the loader.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "combat/CombatCoordinatedAnimation.h"

namespace Vrn {
class Locator;
}

namespace Vrn::Combat {

class AnimationLoader {
public:
    struct CameraWork {
        std::string track;  // empty: only framing
        const Locator* locator = nullptr;
    };
    struct Entry {
        std::string sequenceId;
        const Locator* locator = nullptr;
        bool waitForEnd = false;
    };

    // The default note is GenericCoordinatedAnimationComplete.
    AnimationLoader();
    explicit AnimationLoader(std::unique_ptr<IDeferredNotification> note);
    ~AnimationLoader();
    AnimationLoader(AnimationLoader&&) noexcept;
    AnimationLoader& operator=(AnimationLoader&&) noexcept;

    // Filling; each call returns the loader. A combatant keeps its first entry.
    AnimationLoader& name(std::string name);
    AnimationLoader& camera(std::string track, const Locator* locator = nullptr);
    AnimationLoader& sequence(const Ant& combatant, std::string sequenceId, const Locator* locator, bool waitForEnd);
    AnimationLoader& sequence(const Ant& combatant, std::string sequenceId, bool waitForEnd);
    AnimationLoader& sequence(const Ant& combatant, std::string sequenceId, const Locator* locator);
    AnimationLoader& duration(float seconds);

    // Building: camera work, then each entry placed, popped to idle and given a one-shot runner of
    // its sequence (whose assets must be present). The linear form also checks each sequence's
    // paths. The loader is left without note and name.
    std::unique_ptr<CoordinatedAnimation> build() &&;
    std::unique_ptr<CoordinatedAnimation> build(std::function<void()> completion) &&;
    std::unique_ptr<CoordinatedAnimation> buildLinear() &&;
    std::unique_ptr<CoordinatedAnimation> buildLinear(std::function<void()> completion) &&;

    // State
    const std::string& getName() const { return m_name; }
    const std::optional<CameraWork>& cameraWork() const { return m_camera; }
    // By the combatants' addresses.
    const std::map<const Ant*, Entry>& entries() const { return m_entries; }
    const std::optional<float>& getDuration() const { return m_duration; }
    const IDeferredNotification* note() const { return m_note.get(); }

private:
    std::unique_ptr<CoordinatedAnimation> make(std::function<void()> completion, bool linear);

    std::unique_ptr<IDeferredNotification> m_note;
    std::optional<CameraWork> m_camera;
    std::map<const Ant*, Entry> m_entries;
    std::optional<float> m_duration;
    std::string m_name;
};

}  // namespace Vrn::Combat
