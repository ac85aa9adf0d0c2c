#pragma once
// A goon squatter that leads a posse of guard squatters.

#include <memory>
#include <vector>

#include "GoonSquatter.h"

namespace Vrn {

class BossGoonSquatter : public GoonSquatter {
public:
    explicit BossGoonSquatter(std::shared_ptr<ZOActorInfo> info) : GoonSquatter(std::move(info)) {}

    // The posse, in order.
    std::vector<std::shared_ptr<Squatter>>& posse() { return m_posse; }
    const std::vector<std::shared_ptr<Squatter>>& posse() const { return m_posse; }

private:
    std::vector<std::shared_ptr<Squatter>> m_posse;
};

}  // namespace Vrn
