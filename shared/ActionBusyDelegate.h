#pragma once
// What a screen that opens a busy modal implements: the busy modal tells it once the state that
// blocked its action (a running action, an errand, another clearing) was resolved. The busy
// modals call it only while its lifetime token lives.

#include "common/Lifetime.h"

namespace Vrn {

class ActionBusyDelegate {
public:
    virtual void onBusyResolved() = 0;
    virtual ~ActionBusyDelegate() = default;

    const Lifetime& lifetime() const { return m_busyLifetime; }

private:
    Lifetime m_busyLifetime;
};

}  // namespace Vrn
