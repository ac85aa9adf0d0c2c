#pragma once
// An owner's lifetime token. Callbacks bound to an owner hold only weak references to the
// token, so they never extend the owner's life and stop running the moment it is destroyed.
//
// An owner reaches the callback templates in one of two ways:
//  - it derives from Vrn::Lifetime, or
//  - it has an accessor lifetime() returning its Vrn::Lifetime member (or a
//    std::shared_ptr<Vrn::Lifetime::tag> it made in its constructor).

#include <concepts>
#include <memory>
#include <type_traits>

namespace Vrn {

class Lifetime {
public:
    struct tag {};

    Lifetime() : m_token(std::make_shared<tag>()) {}
    // A copied or moved owner is another object at another address: it gets its own token,
    // and the source keeps its own.
    Lifetime(const Lifetime&) : m_token(std::make_shared<tag>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    std::weak_ptr<tag> token() const { return m_token; }
    bool isAlive() const { return m_token != nullptr; }

    // Ends the lifetime early: an owner whose destructor must stop its callbacks before its
    // other members go calls this first.
    void release() { m_token.reset(); }

private:
    std::shared_ptr<tag> m_token;
};

namespace detail {

inline std::weak_ptr<Lifetime::tag> weakToken(const Lifetime& lifetime)
{
    return lifetime.token();
}

inline std::weak_ptr<Lifetime::tag> weakToken(const std::shared_ptr<Lifetime::tag>& token)
{
    return token;
}

template <class Owner>
concept HasLifetimeAccessor = requires(const Owner& owner) {
    { weakToken(owner.lifetime()) } -> std::same_as<std::weak_ptr<Lifetime::tag>>;
};

}  // namespace detail

// An object that callbacks can be bound to.
template <class Owner>
concept LifetimeOwner = std::is_base_of_v<Lifetime, Owner> || detail::HasLifetimeAccessor<Owner>;

// The weak token of an owner.
template <LifetimeOwner Owner>
std::weak_ptr<Lifetime::tag> lifetimeToken(const Owner& owner)
{
    if constexpr (std::is_base_of_v<Lifetime, Owner>)
        return static_cast<const Lifetime&>(owner).token();
    else
        return detail::weakToken(owner.lifetime());
}

}  // namespace Vrn
