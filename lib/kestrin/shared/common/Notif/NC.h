#pragma once
// The process-wide notification centre: typed notes posted by anyone and delivered at once,
// through one dispatcher per note type, to subscribers bound to their owners' lifetimes.
//
//   auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
//   nc.subscribe<BuildingOpenedNote>({&Hud::onBuildingOpened, *this});
//   nc.post(BuildingOpenedNote{building});
//   nc.unsubscribe(this);

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/Notif/NCTraits.h"

namespace Vrn::Notif {

// Holds the subscriptions to one note type and delivers its notes. Its mutex guards the two
// maps and is never held while a subscriber runs.
template <class Note>
class Dispatcher {
public:
    // Returns true when it ran (or may run again), false once its owner is gone.
    using Callback = std::function<bool(const Note&)>;
    using Filter = std::function<bool(const Note&)>;

    // Never destroyed: subscribers held by other statics unsubscribe at exit.
    static Dispatcher& instance()
    {
        static Dispatcher* dispatcher = new Dispatcher;
        return *dispatcher;
    }

    void add(const Callback& callback, const void* lifetime)
    {
        auto copy = std::make_shared<Callback>(callback);
        std::lock_guard lock(m_mutex);
        m_subscribers[lifetime].push_back(std::move(copy));
    }

    void addFiltered(const Filter& filter, const Callback& callback, const void* lifetime)
    {
        auto copy = std::make_shared<Callback>(callback);
        std::lock_guard lock(m_mutex);
        m_filteredSubscribers[lifetime].emplace_back(filter, std::move(copy));
    }

    // Ends every subscription of the key to this note type.
    void removeLifetime(const void* lifetime)
    {
        // The callbacks are released after the lock: their captures may run destructors.
        std::vector<std::shared_ptr<Callback>> released;
        std::vector<std::pair<Filter, std::shared_ptr<Callback>>> releasedFiltered;
        {
            std::lock_guard lock(m_mutex);
            if (auto it = m_subscribers.find(lifetime); it != m_subscribers.end()) {
                released = std::move(it->second);
                m_subscribers.erase(it);
            }
            if (auto it = m_filteredSubscribers.find(lifetime); it != m_filteredSubscribers.end()) {
                releasedFiltered = std::move(it->second);
                m_filteredSubscribers.erase(it);
            }
        }
    }

    // Removes the key's subscriptions whose callback is this one.
    void remove(const void* lifetime, const Callback* callback)
    {
        std::vector<std::shared_ptr<Callback>> released;
        std::lock_guard lock(m_mutex);
        if (auto it = m_subscribers.find(lifetime); it != m_subscribers.end()) {
            auto& list = it->second;
            for (auto p = list.begin(); p != list.end();) {
                if (p->get() == callback) {
                    released.push_back(std::move(*p));
                    p = list.erase(p);
                } else {
                    ++p;
                }
            }
            if (list.empty()) m_subscribers.erase(it);
        }
        if (auto it = m_filteredSubscribers.find(lifetime); it != m_filteredSubscribers.end()) {
            auto& list = it->second;
            for (auto p = list.begin(); p != list.end();) {
                if (p->second.get() == callback) {
                    released.push_back(std::move(p->second));
                    p = list.erase(p);
                } else {
                    ++p;
                }
            }
            if (list.empty()) m_filteredSubscribers.erase(it);
        }
    }

    // Calls every subscriber of the note: unfiltered before filtered, each group by ascending
    // owner address, an owner's callbacks in subscription order. Subscriptions made during the
    // delivery wait for the next note; those removed before their turn are skipped.
    void dispatch(const Note& note)
    {
        std::vector<std::pair<const void*, std::weak_ptr<Callback>>> snapshot;
        {
            std::lock_guard lock(m_mutex);
            if (m_subscribers.empty() && m_filteredSubscribers.empty()) return;
            for (const auto& [lifetime, list] : m_subscribers)
                for (const auto& callback : list) snapshot.emplace_back(lifetime, callback);
            for (const auto& [lifetime, list] : m_filteredSubscribers)
                for (const auto& [filter, callback] : list)
                    if (filter(note)) snapshot.emplace_back(lifetime, callback);
        }
        for (const auto& [lifetime, weak] : snapshot) {
            std::shared_ptr<Callback> callback = weak.lock();
            if (!callback) continue;
            if (!(*callback)(note)) remove(lifetime, callback.get());
        }
    }

private:
    Dispatcher() = default;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    std::map<const void*, std::vector<std::shared_ptr<Callback>>> m_subscribers;
    std::map<const void*, std::vector<std::pair<Filter, std::shared_ptr<Callback>>>> m_filteredSubscribers;
    std::mutex m_mutex;
};

// Selects the single process-wide centre.
struct Generic {};

template <class Tag>
class NC;

template <>
class NC<Generic> {
public:
    using TypeHookCallback = LifetimeCallback<void(const std::string&)>;

    // One per hook owner and handler: the names still waiting for a note type, each with its
    // lower-cased pattern.
    struct TypeHookRegistration {
        std::map<std::string, std::string> patterns;
        TypeHookCallback callback;
    };

    // A hook bound to one note type: the registered name that matched, and the callback.
    struct TypeHookEntry {
        std::string name;
        TypeHookCallback callback;
    };

    static NC& instance();

    template <class Note>
    void subscribe(const LifetimeCallback<void(const Note&)>& callback)
    {
        if (!callback.isAlive()) detail::raiseInvalidCallback();
        subscribeImpl<Note>(detail::toDispatcherCallback<Note>(callback), callback.m_lifetime, detail::TrueFilter{});
    }

    template <class Note>
    void subscribe(const LifetimeCallback<void()>& callback)
    {
        if (!callback.isAlive()) detail::raiseInvalidCallback();
        subscribeImpl<Note>(detail::toDispatcherCallback<Note>(callback), callback.m_lifetime, detail::TrueFilter{});
    }

    template <class Note, class Owner>
    void subscribe(const LifetimeCallback<void(Owner&, const Note&)>& callback)
    {
        if (!callback.isAlive()) detail::raiseInvalidCallback();
        subscribeImpl<Note>(detail::toDispatcherCallback<Owner, Note>(callback), callback.m_lifetime,
                            detail::TrueFilter{});
    }

    // As subscribe, for the notes sent by this sender only.
    template <class Note, class Sender>
    void subscribeFiltered(const LifetimeCallback<void(const Note&)>& callback, const Sender& sender)
    {
        if (!callback.isAlive()) detail::raiseInvalidCallback();
        subscribeImpl<Note>(detail::toDispatcherCallback<Note>(callback), callback.m_lifetime,
                            detail::toDispatcherFilter<Note>(sender));
    }

    template <class Note, class Sender>
    void subscribeFiltered(const LifetimeCallback<void()>& callback, const Sender& sender)
    {
        if (!callback.isAlive()) detail::raiseInvalidCallback();
        subscribeImpl<Note>(detail::toDispatcherCallback<Note>(callback), callback.m_lifetime,
                            detail::toDispatcherFilter<Note>(sender));
    }

    template <class Note, class Sender, class Owner>
    void subscribeFiltered(const LifetimeCallback<void(Owner&, const Note&)>& callback, const Sender& sender)
    {
        if (!callback.isAlive()) detail::raiseInvalidCallback();
        subscribeImpl<Note>(detail::toDispatcherCallback<Owner, Note>(callback), callback.m_lifetime,
                            detail::toDispatcherFilter<Note>(sender));
    }

    // The common registration step: Filter is detail::TrueFilter or a sender filter.
    template <class Note, class Filter>
    void subscribeImpl(const std::function<bool(const Note&)>& callback, const void* lifetime,
                       const Filter& filter)
    {
        if (!callback) detail::raiseInvalidCallback();
        if (!lifetime) raiseMissingLifetime();
        recordUnsubscriber(lifetime, [lifetime] { Dispatcher<Note>::instance().removeLifetime(lifetime); });
        if constexpr (std::is_same_v<Filter, detail::TrueFilter>)
            Dispatcher<Note>::instance().add(callback, lifetime);
        else
            Dispatcher<Note>::instance().addFiltered(filter, callback, lifetime);
    }

    // Ends every subscription made under the key, for every note type.
    void unsubscribe(const void* lifetime);

    // Runs the type hooks of the note's type, then its subscribers. Ignored once disabled.
    template <class Note>
    void post(const Note& note)
    {
        if (m_disabled) return;
        runTypeHooks(typeid(Note));
        Dispatcher<Note>::instance().dispatch(note);
    }

    // A note built at the call.
    template <class Note>
        requires(!std::is_reference_v<Note>)
    void post(Note&& note)
    {
        const Note copy(std::move(note));
        post<Note>(copy);
    }

    // A default-constructed note.
    template <class Note>
    void post()
    {
        post<Note>(Note{});
    }

    // Registers (or extends) a hook called with the registered name whenever a note is posted
    // whose type name, lower-cased, contains that name lower-cased.
    void addTypeHook(const std::set<std::string>& names, const TypeHookCallback& callback);
    // Removes every type hook of the owner.
    void removeTypeHooks(const void* owner);

    // Set by the engine controller at shutdown; from then on every post is ignored.
    void disable() { m_disabled = true; }
    bool isDisabled() const { return m_disabled; }

private:
    NC() = default;
    NC(const NC&) = delete;
    NC& operator=(const NC&) = delete;

    [[noreturn]] static void raiseMissingLifetime();
    void recordUnsubscriber(const void* lifetime, std::function<void()> action);
    void runTypeHooks(const std::type_info& type);
    void matchTypeHook(std::type_index type, TypeHookRegistration& registration);

    std::map<const void*, std::vector<std::function<void()>>> m_unsubscribers;
    std::unordered_set<std::type_index> m_seenTypes;
    std::map<std::type_index, std::vector<TypeHookEntry>> m_typeHooks;
    std::vector<TypeHookRegistration> m_hookRegistrations;
    bool m_disabled = false;
};

}  // namespace Vrn::Notif
