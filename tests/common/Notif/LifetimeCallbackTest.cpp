#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Lifetime.h"
#include "common/Notif/NCTraits.h"

using namespace Vrn;

namespace {

struct PingNote {
    const void* sender;
    int value;
};

struct Owner : Lifetime {
    std::vector<std::string> calls;
    void onPing(const PingNote& note) { calls.push_back("ping " + std::to_string(note.value)); }
    void onOther(const PingNote& note) { calls.push_back("other " + std::to_string(note.value)); }
    void onNothing() { calls.push_back("nothing"); }
    void onPair(int a, const std::string& b) { calls.push_back(std::to_string(a) + b); }
};

// An owner that keeps its token as a member and hands it out through lifetime().
class MemberOwner {
public:
    const Lifetime& lifetime() const { return m_lifetime; }
    int hits = 0;
    void hit() { ++hits; }

private:
    Lifetime m_lifetime;
};

// An owner holding the bare token made in its constructor.
class TagOwner {
public:
    TagOwner() : m_token(std::make_shared<Lifetime::tag>()) {}
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_token; }
    void release() { m_token.reset(); }
    int hits = 0;

private:
    std::shared_ptr<Lifetime::tag> m_token;
};

TEST(LifetimeCallbackTest, CallsHandlerWhileOwnerLivesAndNeverAfter)
{
    auto owner = std::make_unique<Owner>();
    LifetimeCallback<void(const PingNote&)> callback(&Owner::onPing, *owner);
    auto copy = callback;
    SafeCallback<void()> safe(&Owner::onNothing, *owner);

    EXPECT_TRUE(callback.isAlive());
    callback(PingNote{nullptr, 1});
    copy(PingNote{nullptr, 2});
    safe();
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"ping 1", "ping 2", "nothing"}));

    owner.reset();
    // Every copy dies with the owner; calling them is harmless.
    EXPECT_FALSE(callback.isAlive());
    EXPECT_FALSE(copy.isAlive());
    EXPECT_FALSE(safe.isAlive());
    callback(PingNote{nullptr, 3});
    copy(PingNote{nullptr, 4});
    safe();
}

TEST(LifetimeCallbackTest, DefaultConstructedIsDead)
{
    LifetimeCallback<void(const PingNote&)> callback;
    SafeCallback<void()> safe;
    EXPECT_FALSE(callback.isAlive());
    EXPECT_FALSE(safe.isAlive());
    EXPECT_EQ(callback.m_lifetime, nullptr);
    callback(PingNote{nullptr, 1});
    safe();
}

TEST(LifetimeCallbackTest, BindsSeveralArgumentsInOrder)
{
    Owner owner;
    SafeCallback<void(int, const std::string&)> callback;
    callback.reset(&Owner::onPair, owner);
    callback(7, "x");
    LifetimeCallback<void(int, const std::string&)> lambda(
        [](Owner& self, int a, const std::string& b) { self.calls.push_back(b + std::to_string(a)); }, owner);
    lambda(8, "y");
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"7x", "y8"}));
}

TEST(LifetimeCallbackTest, OwnersReachedThroughAccessor)
{
    auto member = std::make_unique<MemberOwner>();
    SafeCallback<void()> a(&MemberOwner::hit, *member);
    a();
    EXPECT_EQ(member->hits, 1);
    member.reset();
    EXPECT_FALSE(a.isAlive());

    TagOwner tagged;
    LifetimeCallback<void()> b([](TagOwner& self) { ++self.hits; }, tagged);
    b();
    tagged.release();
    b();
    EXPECT_EQ(tagged.hits, 1);
    EXPECT_FALSE(b.isAlive());
}

TEST(LifetimeCallbackTest, EarlyReleaseStopsCallbacksBeforeOwnerGoes)
{
    Owner owner;
    LifetimeCallback<void()> callback(&Owner::onNothing, owner);
    static_cast<Lifetime&>(owner).release();
    callback();
    EXPECT_FALSE(callback.isAlive());
    EXPECT_TRUE(owner.calls.empty());
}

TEST(LifetimeCallbackTest, CopiedOwnerHasItsOwnLifetime)
{
    auto original = std::make_unique<Owner>();
    auto copied = std::make_unique<Owner>(*original);
    LifetimeCallback<void()> onCopy(&Owner::onNothing, *copied);
    original.reset();
    EXPECT_TRUE(onCopy.isAlive());
    onCopy();
    EXPECT_EQ(copied->calls.size(), 1u);
}

TEST(LifetimeCallbackTest, IdentityIsOwnerAndHandler)
{
    Owner a, b;
    using CB = LifetimeCallback<void(const PingNote&)>;
    EXPECT_TRUE(CB(&Owner::onPing, a).sameIdentity(CB(&Owner::onPing, a)));
    EXPECT_FALSE(CB(&Owner::onPing, a).sameIdentity(CB(&Owner::onOther, a)));
    EXPECT_FALSE(CB(&Owner::onPing, a).sameIdentity(CB(&Owner::onPing, b)));
    // Two callables that are not member functions of one owner share an identity.
    CB l1([](Owner&, const PingNote&) {}, a);
    CB l2([](Owner& o, const PingNote&) { o.calls.push_back("l2"); }, a);
    EXPECT_TRUE(l1.sameIdentity(l2));
    EXPECT_EQ(l1.m_handler, detail::HandlerId{});
    EXPECT_EQ(l1.m_lifetime, static_cast<const void*>(&a));
}

TEST(LifetimeCallbackTest, DispatcherCallbacksReportOwnerGone)
{
    auto owner = std::make_unique<Owner>();
    auto withNote = Notif::detail::toDispatcherCallback<PingNote>(
        LifetimeCallback<void(const PingNote&)>(&Owner::onPing, *owner));
    auto withoutNote =
        Notif::detail::toDispatcherCallback<PingNote>(LifetimeCallback<void()>(&Owner::onNothing, *owner));
    // The owner form: the handler is called on the object at the lifetime key.
    auto ownerForm = Notif::detail::toDispatcherCallback(
        LifetimeCallback<void(Owner&, const PingNote&)>(&Owner::onOther, *owner));

    const PingNote note{nullptr, 5};
    EXPECT_TRUE(withNote(note));
    EXPECT_TRUE(withoutNote(note));
    EXPECT_TRUE(ownerForm(note));
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"ping 5", "nothing", "other 5"}));

    owner.reset();
    EXPECT_FALSE(withNote(note));
    EXPECT_FALSE(withoutNote(note));
    EXPECT_FALSE(ownerForm(note));
}

TEST(LifetimeCallbackTest, SenderFilterComparesFirstMember)
{
    Owner s, other;
    auto filter = Notif::detail::toDispatcherFilter<PingNote>(s);
    EXPECT_TRUE(filter(PingNote{&s, 1}));
    EXPECT_FALSE(filter(PingNote{&other, 1}));
    EXPECT_FALSE(filter(PingNote{nullptr, 1}));
}

TEST(LifetimeCallbackTest, PlaceholdersWorkWithStdBind)
{
    static_assert(std::is_placeholder_v<detail::placeholder<1>> == 1);
    static_assert(std::is_placeholder_v<detail::placeholder<3>> == 3);
    auto f = std::bind([](int a, int b) { return a - b; }, detail::placeholder<2>{}, detail::placeholder<1>{});
    EXPECT_EQ(f(1, 10), 9);
}

}  // namespace
