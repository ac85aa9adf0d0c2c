#pragma once
// The engine's dialog manager: subscribes to the dialog notes and shows what they ask for.
// Every callback bound to a dialog manager (or a subclass) is bound to its lifetime token.

#include "common/Lifetime.h"

namespace Vrn {

class DialogManager {
public:
    DialogManager();
    virtual ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // On every (re)start of the game: ends every subscription the manager made before, then
    // subscribes again. Subclasses run this before subscribing their own handlers.
    virtual void reset();

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    // The engine's own dialog notes.
    virtual void subscribeNotes() {}

private:
    Lifetime m_lifetime;
};

}  // namespace Vrn
