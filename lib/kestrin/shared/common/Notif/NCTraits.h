#pragma once
// Callbacks bound to an owner's lifetime, and the adapters that turn them into the boolean
// callbacks and sender filters that note dispatchers store.

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "common/Lifetime.h"

namespace Vrn {

namespace detail {

// The engine's own argument placeholder for std::bind (N counts from 1).
template <int N>
struct placeholder {};

// The identity of a member-function handler: the two machine words of the pointer (the
// function, and the adjustment of the object address). Zero for any other callable.
struct HandlerId {
    std::uintptr_t function = 0;
    std::ptrdiff_t adjustment = 0;

    bool operator==(const HandlerId&) const = default;
};

template <class Handler>
HandlerId handlerIdOf(const Handler& handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        static_assert(sizeof(Handler) == sizeof(HandlerId), "unexpected member-function pointer size");
        return std::bit_cast<HandlerId>(handler);
    } else {
        return HandlerId{};
    }
}

}  // namespace detail

}  // namespace Vrn

template <int N>
struct std::is_placeholder<Vrn::detail::placeholder<N>> : std::integral_constant<int, N> {};

namespace Vrn {

template <class Sig>
class SafeCallback;

// A callback that checks its owner's lifetime token before every call.
template <class... Args>
class SafeCallback<void(Args...)> {
public:
    SafeCallback() = default;

    // A callable taking (Owner&, Args...), such as a member function of Owner.
    template <class F, LifetimeOwner Owner>
        requires std::invocable<F&, Owner&, Args...>
    SafeCallback(F&& fn, Owner& owner)
    {
        reset(std::forward<F>(fn), owner);
    }

    // Binds the callable to the owner: it is called with the owner as first argument,
    // followed by the call's own arguments, while the owner's token exists.
    template <class F, LifetimeOwner Owner>
        requires std::invocable<F&, Owner&, Args...>
    void reset(F&& fn, Owner& owner)
    {
        std::weak_ptr<Lifetime::tag> weak = lifetimeToken(owner);
        m_isOwnerAlive = [weak] { return lockOwner(weak) != nullptr; };
        m_callback = bindOwner(std::forward<F>(fn), owner, std::index_sequence_for<Args...>{});
    }

    static std::shared_ptr<Lifetime::tag> lockOwner(const std::weak_ptr<Lifetime::tag>& weak)
    {
        return weak.lock();
    }

    bool isAlive() const { return m_isOwnerAlive && m_isOwnerAlive() && m_callback; }

    // Calls the handler while the owner lives; does nothing afterwards.
    void operator()(Args... args) const { callIfAlive(std::forward<Args>(args)...); }

    // As the call, reporting whether the handler ran.
    bool callIfAlive(Args... args) const
    {
        if (!isAlive()) return false;
        m_callback(std::forward<Args>(args)...);
        return true;
    }

protected:
    // Keeps the callable as it is (the caller supplies every argument).
    template <class F, LifetimeOwner Owner>
    void resetUnbound(F&& fn, Owner& owner)
    {
        std::weak_ptr<Lifetime::tag> weak = lifetimeToken(owner);
        m_isOwnerAlive = [weak] { return lockOwner(weak) != nullptr; };
        m_callback = std::forward<F>(fn);
    }

private:
    template <class F, class Owner, std::size_t... I>
    static std::function<void(Args...)> bindOwner(F&& fn, Owner& owner, std::index_sequence<I...>)
    {
        return std::bind(std::forward<F>(fn), std::ref(owner), detail::placeholder<int(I) + 1>{}...);
    }

protected:
    std::function<void(Args...)> m_callback;
    std::function<bool()> m_isOwnerAlive;
};

template <class Sig>
class LifetimeCallback;

// A safe callback that also records its owner's address (the key of its subscriptions) and
// its handler; the two together are its identity.
template <class... Args>
class LifetimeCallback<void(Args...)> : public SafeCallback<void(Args...)> {
    template <class Owner, class... A>
    struct takesOwnerFirst : std::false_type {};
    template <class Owner, class First, class... Rest>
    struct takesOwnerFirst<Owner, First, Rest...>
        : std::bool_constant<std::is_lvalue_reference_v<First> &&
                             std::is_same_v<std::remove_cvref_t<First>, Owner>> {};

public:
    LifetimeCallback() = default;

    // A member function of Owner taking Args..., or any callable taking (Owner&, Args...).
    template <class F, LifetimeOwner Owner>
        requires std::invocable<std::decay_t<F>&, Owner&, Args...>
    LifetimeCallback(F&& fn, Owner& owner)
        : m_lifetime(static_cast<const void*>(std::addressof(owner))),
          m_handler(detail::handlerIdOf(fn))
    {
        this->reset(std::forward<F>(fn), owner);
    }

    // The form whose first argument is the owner itself (void(Owner&, Note const&)): the
    // handler is kept unbound and whoever calls it passes the object at m_lifetime.
    template <class F, LifetimeOwner Owner>
        requires(!std::invocable<std::decay_t<F>&, Owner&, Args...>) &&
                std::invocable<std::decay_t<F>&, Args...> && takesOwnerFirst<Owner, Args...>::value
    LifetimeCallback(F&& fn, Owner& owner)
        : m_lifetime(static_cast<const void*>(std::addressof(owner))),
          m_handler(detail::handlerIdOf(fn))
    {
        this->resetUnbound(std::function<void(Args...)>(std::forward<F>(fn)), owner);
    }

    bool sameIdentity(const LifetimeCallback& other) const
    {
        return m_lifetime == other.m_lifetime && m_handler == other.m_handler;
    }

    const void* m_lifetime = nullptr;
    detail::HandlerId m_handler;
};

namespace Notif::detail {

// Raises "Invalid callback" (a callback that is empty or whose owner is already gone).
[[noreturn]] void raiseInvalidCallback();

// The filter of subscriptions that accept every note.
struct TrueFilter {};

template <class Note>
std::function<bool(const Note&)> toDispatcherCallback(const LifetimeCallback<void(const Note&)>& callback)
{
    return [callback](const Note& note) { return callback.callIfAlive(note); };
}

template <class Note>
std::function<bool(const Note&)> toDispatcherCallback(const LifetimeCallback<void()>& callback)
{
    return [callback](const Note&) { return callback.callIfAlive(); };
}

template <class Owner, class Note>
std::function<bool(const Note&)> toDispatcherCallback(
    const LifetimeCallback<void(Owner&, const Note&)>& callback)
{
    return [callback](const Note& note) {
        return callback.callIfAlive(*static_cast<Owner*>(const_cast<void*>(callback.m_lifetime)), note);
    };
}

// Accepts exactly the notes whose first member, the sender pointer, is the sender's address.
template <class Note, class Sender>
std::function<bool(const Note&)> toDispatcherFilter(const Sender& sender)
{
    static_assert(std::is_standard_layout_v<Note> && sizeof(Note) >= sizeof(const void*),
                  "a sender-filtered note holds its sender pointer as its first member");
    const void* address = static_cast<const void*>(std::addressof(sender));
    return [address](const Note& note) {
        const void* first = nullptr;
        std::memcpy(&first, static_cast<const void*>(std::addressof(note)), sizeof first);
        return first == address;
    };
}

}  // namespace Notif::detail

}  // namespace Vrn
