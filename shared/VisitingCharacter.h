#pragma once
// A visitor on the campus: a game actor that answers a tap with the first featured modal whose
// predicate holds, or else its HUD dialogue, and that leaves once marked for despawn.

#include <memory>

#include "ZOActor.h"

namespace Vrn {

class VisitingCharacterInfo;

class VisitingCharacter : public ZOActor {
public:
    // Fatal when the record is not a visitor's.
    explicit VisitingCharacter(std::shared_ptr<ZOActorInfo> info);

    VisitingCharacterInfo* getVisitorInfo() const { return m_visitorInfo; }

    // The tap; the actor's own selection handling does not run.
    void onSelected(bool selected) override;

    // Leaving: the campus removes a marked visitor.
    void markForDespawn() { m_shouldDespawn = true; }
    bool shouldDespawn() const { return m_shouldDespawn; }

private:
    VisitingCharacterInfo* m_visitorInfo;
    bool m_shouldDespawn = false;
};

}  // namespace Vrn
