#pragma once
// A goon of the player standing on the campus; assigned while it serves somewhere.

#include "ZOActor.h"

namespace Vrn {

class GoonCharacter : public ZOActor {
public:
    explicit GoonCharacter(std::shared_ptr<ZOActorInfo> info) : ZOActor(std::move(info)) {}

    bool isAssigned() const { return m_assigned; }
    void setAssigned(bool assigned) { m_assigned = assigned; }

private:
    bool m_assigned = false;
};

}  // namespace Vrn
