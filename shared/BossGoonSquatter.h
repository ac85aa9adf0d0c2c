#pragma once
// A goon squatter that leads a posse of guard squatters, and that may stay on the campus for a
// configured lifetime only. Its lifetime countdown comes with boss squatters; until then the
// seconds left are those it was given (its whole lifetime at first).

#include <memory>
#include <vector>

#include "GoonSquatter.h"

namespace Vrn {

class BossGoonSquatter : public GoonSquatter {
public:
    explicit BossGoonSquatter(std::shared_ptr<ZOActorInfo> info);

    // The posse, in order.
    std::vector<std::shared_ptr<Squatter>>& posse() { return m_posse; }
    const std::vector<std::shared_ptr<Squatter>>& posse() const { return m_posse; }

    // Lifetime: whether its record sets one, and the seconds left of it.
    bool hasLifetime() const;
    double remainingLifetime() const { return m_remainingLifetime; }
    void setRemainingLifetime(double seconds) { m_remainingLifetime = seconds; }

private:
    std::vector<std::shared_ptr<Squatter>> m_posse;
    double m_remainingLifetime = 0.0;
};

}  // namespace Vrn
