#pragma once
// The fog-clearing effect of a district being cleared, owned by the campus while it runs. This
// form has no animation: it is done on its first step, and the campus then finishes the
// district's fog (its hidden placements and roads) and removes it.

#include <memory>

namespace Vrn {

class Campus;
class District;

class FogClearer {
public:
    FogClearer(Campus* campus, std::shared_ptr<District> district);

    // Starts the effect.
    void start() { m_started = true; }
    // Advances the effect; done after its first step once started.
    void passTime(float seconds);
    bool isStarted() const { return m_started; }
    bool isDone() const { return m_done; }
    const std::shared_ptr<District>& district() const { return m_district; }
    Campus* campus() const { return m_campus; }

private:
    Campus* m_campus;
    std::shared_ptr<District> m_district;
    bool m_started = false;
    bool m_done = false;
};

}  // namespace Vrn
