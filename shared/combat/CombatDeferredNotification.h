#pragma once
// Deferred combat notes: a note built when a battle step computes a result, or an arena
// presentation starts, and posted once, later, by the owner that holds it (the runner's pending
// list, or an arena animation when it is torn down). The wrapper owns the note by value; defeat
// notes are never posted, only collected.

#include <cstdint>
#include <typeinfo>
#include <utility>

#include "common/Notif/NC.h"

namespace Vrn::Combat {

class ProcInfo;

// What a deferred note stands for; 1 and 2 are not used.
enum class DeferredType : int32_t { Generic = 0, Damage = 3, Defeated = 4 };

namespace detail {
[[noreturn]] void raiseDefeatedDispatch();
[[noreturn]] void raiseAlreadyDispatched();
// Logged, never thrown: it runs while a note is destroyed.
void reportNeverDispatched(const std::type_info& note);
}  // namespace detail

class IDeferredNotification {
public:
    IDeferredNotification(const ProcInfo* source, DeferredType type) : m_source(source), m_deferredType(type) {}
    explicit IDeferredNotification(DeferredType type) : m_deferredType(type) {}
    virtual ~IDeferredNotification() = default;
    IDeferredNotification(const IDeferredNotification&) = delete;
    IDeferredNotification& operator=(const IDeferredNotification&) = delete;

    // Posts the held note; a second call fails, also from inside a subscriber.
    virtual void operator()() = 0;
    virtual DeferredType type() const { return m_deferredType; }

    // The proc whose effect the note reports; null for the others.
    const ProcInfo* source() const { return m_source; }

    // Ownership: an owner marks the note when it takes it over, and may then destroy it
    // undispatched without a report.
    void markHeld() { m_held = true; }
    bool isHeld() const { return m_held; }

protected:
    const ProcInfo* m_source = nullptr;
    DeferredType m_deferredType;
    bool m_held = false;
};

template <class Note, DeferredType Type>
class DeferredNotification : public IDeferredNotification {
public:
    // A default-made note without source (the arena's animation-ended notes).
    DeferredNotification() : IDeferredNotification(Type), m_note() {}
    explicit DeferredNotification(Note note) : IDeferredNotification(Type), m_note(std::move(note)) {}
    DeferredNotification(const ProcInfo* source, Note note) : IDeferredNotification(source, Type), m_note(std::move(note))
    {
    }

    ~DeferredNotification() override
    {
        if (!m_held && !m_dispatched && m_deferredType != DeferredType::Defeated)
            detail::reportNeverDispatched(typeid(Note));
    }

    void operator()() override
    {
        if (m_deferredType == DeferredType::Defeated) detail::raiseDefeatedDispatch();
        if (m_dispatched) detail::raiseAlreadyDispatched();
        m_dispatched = true;
        Notif::NC<Notif::Generic>::instance().post(m_note);
    }

    // The held note and whether it went out
    const Note& note() const { return m_note; }
    bool isDispatched() const { return m_dispatched; }

protected:
    Note m_note;
    bool m_dispatched = false;
};

}  // namespace Vrn::Combat
