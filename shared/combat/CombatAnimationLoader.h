#pragma once
// Prepares the coordinated animation of the next attack while its assets load. It owns the note
// the animation will carry; released before it loads, that note is dropped without being posted.

#include <functional>
#include <memory>
#include <string>

#include "combat/CombatCoordinatedAnimation.h"

namespace Vrn::Combat {

class AnimationLoader {
public:
    AnimationLoader(std::string name, std::unique_ptr<IDeferredNotification> endedNote);
    ~AnimationLoader();
    AnimationLoader(const AnimationLoader&) = delete;
    AnimationLoader& operator=(const AnimationLoader&) = delete;

    // The animation, handing it the ended note; once only.
    std::unique_ptr<CoordinatedAnimation> load(float duration, std::function<void()> completion = {});

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::unique_ptr<IDeferredNotification> m_endedNote;
};

}  // namespace Vrn::Combat
