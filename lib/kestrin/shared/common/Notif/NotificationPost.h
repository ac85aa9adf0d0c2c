#pragma once
// An instant scene action that posts a note through the notification centre when an action
// sequence reaches it. Code that includes this links the scene engine.

#include <new>

#include "2d/ActionInstant.h"
#include "common/Notif/NC.h"

namespace Vrn {

template <class Note>
class NotificationPost : public sg::ActionInstant {
public:
    // An autoreleased action holding a default-made note; null when memory runs out.
    static NotificationPost* create() { return create(Note()); }
    // An autoreleased action holding a copy of the note; null when memory runs out.
    static NotificationPost* create(const Note& note)
    {
        auto* action = new (std::nothrow) NotificationPost(note);
        if (action) action->autorelease();
        return action;
    }

    NotificationPost* cloneAction() const override { return create(m_note); }
    NotificationPost* makeReverse() const override { return create(m_note); }
    void applyProgress(float) override { Notif::NC<Notif::Generic>::instance().post(m_note); }

    const Note& getNote() const { return m_note; }

private:
    explicit NotificationPost(const Note& note) : m_note(note) {}

    Note m_note;
};

}  // namespace Vrn
