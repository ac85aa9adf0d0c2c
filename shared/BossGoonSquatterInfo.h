#pragma once
// The configuration record of a boss goon squatter (class "BossGoonSquatter"): its base's keys
// and "lifetime" (seconds it stays on the campus; the float maximum when it has none). Its other
// keys are read by its subsystem.

#include <limits>

#include "GoonSquatterInfo.h"

namespace Vrn {

class BossGoonSquatterInfo : public GoonSquatterInfo {
public:
    static constexpr float kNoLifetime = std::numeric_limits<float>::max();

    void initFromJson(const JsonMap& record) override;

    float lifetime() const { return m_lifetime; }
    bool hasLifetime() const { return m_lifetime != kNoLifetime; }

private:
    float m_lifetime = kNoLifetime;
};

}  // namespace Vrn
