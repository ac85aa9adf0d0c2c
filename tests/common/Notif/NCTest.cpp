#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Notif/NC.h"
#include "support/LogCapture.h"

using namespace Vrn;
using Centre = Notif::NC<Notif::Generic>;

namespace {

// Records what it receives; the log is shared so that the order across owners shows.
struct Listener : Lifetime {
    explicit Listener(std::vector<std::string>& log, std::string name = "L") : log(log), name(std::move(name)) {}
    std::vector<std::string>& log;
    std::string name;

    template <class Note>
    void onNote(const Note& note)
    {
        log.push_back(name + ":" + std::to_string(note.value));
    }
    void onAny() { log.push_back(name + ":any"); }
    void onHook(const std::string& typeName) { log.push_back(name + ":hook " + typeName); }
    void onOtherHook(const std::string& typeName) { log.push_back(name + ":other " + typeName); }
};

template <class Note>
LifetimeCallback<void(const Note&)> onNote(Listener& l)
{
    return {&Listener::onNote<Note>, l};
}

Centre& nc()
{
    return Centre::instance();
}

TEST(NCTest, DeliversEveryFormToLiveSubscribers)
{
    struct Note {
        int value = 9;
    };
    std::vector<std::string> log;
    Listener a(log, "a");
    nc().subscribe<Note>(onNote<Note>(a));
    nc().subscribe<Note>(LifetimeCallback<void()>(&Listener::onAny, a));
    nc().subscribe<Note>(LifetimeCallback<void(Listener&, const Note&)>(
        [](Listener& self, const Note& n) { self.log.push_back(self.name + ":owner " + std::to_string(n.value)); }, a));

    Note lvalue{1};
    nc().post(lvalue);
    nc().post(Note{2});
    nc().post<Note>();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:any", "a:owner 1", "a:2", "a:any", "a:owner 2", "a:9",
                                             "a:any", "a:owner 9"}));
    nc().unsubscribe(&a);
}

TEST(NCTest, DeadOwnersAreSkipped)
{
    struct Note {
        int value;
    };
    std::vector<std::string> log;
    auto gone = std::make_unique<Listener>(log, "gone");
    Listener stays(log, "stays");
    nc().subscribe<Note>(onNote<Note>(*gone));
    nc().subscribe<Note>(onNote<Note>(stays));
    gone.reset();  // never unsubscribed
    nc().post(Note{1});
    nc().post(Note{2});
    EXPECT_EQ(log, (std::vector<std::string>{"stays:1", "stays:2"}));
    nc().unsubscribe(&stays);
}

TEST(NCTest, OrderFollowsOwnerAddressNotSubscriptionOrder)
{
    struct Note {
        const void* sender;
        int value;
    };
    std::vector<std::string> log;
    std::vector<Listener> owners{Listener(log, "low"), Listener(log, "high")};
    int sender = 0;
    nc().subscribeFiltered<Note>(onNote<Note>(owners[0]), sender);
    nc().subscribe<Note>(onNote<Note>(owners[1]));
    nc().subscribe<Note>(onNote<Note>(owners[0]));
    nc().post(Note{&sender, 1});
    nc().post(Note{nullptr, 2});  // another sender: the filtered subscription stays silent
    EXPECT_EQ(log, (std::vector<std::string>{"low:1", "high:1", "low:1", "low:2", "high:2"}));
    for (auto& o : owners) nc().unsubscribe(&o);
}

TEST(NCTest, SubscribeTwiceDeliversTwiceAndOneUnsubscribeEndsBoth)
{
    struct Note {
        int value;
    };
    struct Other {
        int value;
    };
    std::vector<std::string> log;
    Listener a(log, "a");
    nc().subscribe<Note>(onNote<Note>(a));
    nc().subscribe<Note>(onNote<Note>(a));
    nc().subscribe<Other>(onNote<Other>(a));
    nc().post(Note{1});
    nc().unsubscribe(&a);
    nc().unsubscribe(&a);     // a second time changes nothing
    nc().unsubscribe(&log);   // a key never used
    nc().post(Note{2});
    nc().post(Other{3});
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1"}));
}

TEST(NCTest, UnsubscribeDuringDeliveryStopsRemainingCallbacks)
{
    struct Note {
        int value;
    };
    std::vector<std::string> log;
    std::vector<Listener> owners{Listener(log, "first"), Listener(log, "second")};
    Listener& first = owners[0];
    Listener& second = owners[1];
    nc().subscribe<Note>(LifetimeCallback<void(const Note&)>(
        [&](Listener& self, const Note& n) {
            self.log.push_back("first unsubscribes both");
            nc().unsubscribe(&second);
            nc().unsubscribe(&self);
        },
        first));
    nc().subscribe<Note>(onNote<Note>(first));
    nc().subscribe<Note>(onNote<Note>(second));
    nc().post(Note{1});
    nc().post(Note{2});
    EXPECT_EQ(log, (std::vector<std::string>{"first unsubscribes both"}));
}

TEST(NCTest, NestedPostsAndSubscriptionsDuringDelivery)
{
    struct Outer {
        int value;
    };
    struct Inner {
        int value;
    };
    std::vector<std::string> log;
    std::vector<Listener> owners{Listener(log, "a"), Listener(log, "b"), Listener(log, "late")};
    nc().subscribe<Outer>(LifetimeCallback<void(const Outer&)>(
        [&](Listener& self, const Outer& n) {
            self.log.push_back("a:" + std::to_string(n.value));
            if (n.value == 1) {
                nc().subscribe<Outer>(onNote<Outer>(owners[2]));
                nc().post(Inner{10});
            }
        },
        owners[0]));
    nc().subscribe<Inner>(onNote<Inner>(owners[1]));
    nc().subscribe<Outer>(onNote<Outer>(owners[1]));

    nc().post(Outer{1});
    nc().post(Outer{2});
    // The inner note is delivered before the outer delivery goes on; the subscription made
    // during the first note receives only the second.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:10", "b:1", "a:2", "b:2", "late:2"}));
    for (auto& o : owners) nc().unsubscribe(&o);
}

// Hooks match against mangled names, so these notes live in a named namespace.
}  // namespace
namespace HookNotes {
struct AlphaChimeNote {
    int value;
};
struct ZetaPingFirstNote {
    int value;
};
struct ZetaPingSecondNote {
    int value;
};
struct DeltaOneNote {
    int value;
};
struct DeltaTwoNote {
    int value;
};
struct SeenEarlyNote {
    int value;
};
struct OmegaDeadNote {
    int value;
};
struct KappaRemoveNote {
    int value;
};
struct MuDisabledNote {
    int value;
};
}  // namespace HookNotes
namespace {

using namespace HookNotes;

LifetimeCallback<void(const std::string&)> hookOf(Listener& l)
{
    return {&Listener::onHook, l};
}

TEST(NCTypeHookTest, NoteTypeNamesAreMangledNames)
{
    EXPECT_STREQ(typeid(AlphaChimeNote).name(), "N9HookNotes14AlphaChimeNoteE");
}

TEST(NCTypeHookTest, FirstPostBindsAndCallsHookBeforeSubscribers)
{
    std::vector<std::string> log;
    Listener l(log, "l");
    nc().addTypeHook({"AlphaChime"}, hookOf(l));
    nc().subscribe<AlphaChimeNote>(onNote<AlphaChimeNote>(l));
    nc().post(AlphaChimeNote{1});
    nc().post(AlphaChimeNote{2});
    // The registered spelling comes back unchanged.
    EXPECT_EQ(log, (std::vector<std::string>{"l:hook AlphaChime", "l:1", "l:hook AlphaChime", "l:2"}));
    nc().removeTypeHooks(&l);
    nc().unsubscribe(&l);
}

TEST(NCTypeHookTest, PatternBindsOnlyTheFirstMatchingType)
{
    std::vector<std::string> log;
    Listener l(log, "l");
    nc().addTypeHook({"zetaping"}, hookOf(l));
    nc().post(ZetaPingFirstNote{1});
    nc().post(ZetaPingSecondNote{1});
    nc().post(ZetaPingFirstNote{2});
    EXPECT_EQ(log, (std::vector<std::string>{"l:hook zetaping", "l:hook zetaping"}));
    nc().removeTypeHooks(&l);
}

TEST(NCTypeHookTest, SecondRegistrationOfSameOwnerAndHandlerExtendsTheFirst)
{
    std::vector<std::string> log;
    Listener l(log, "l");
    nc().addTypeHook({"deltaone"}, hookOf(l));
    nc().post(DeltaOneNote{1});
    // Same identity: the seen type already has this hook, so "deltaone" does not bind it again.
    nc().addTypeHook({"deltaone", "DeltaTwo"}, hookOf(l));
    // Another handler of the same owner is a registration of its own.
    nc().addTypeHook({"deltaone"}, LifetimeCallback<void(const std::string&)>(&Listener::onOtherHook, l));
    log.clear();
    nc().post(DeltaOneNote{2});
    nc().post(DeltaTwoNote{1});
    EXPECT_EQ(log, (std::vector<std::string>{"l:hook deltaone", "l:other deltaone", "l:hook DeltaTwo"}));
    nc().removeTypeHooks(&l);
}

TEST(NCTypeHookTest, HookAddedAfterTypeWasSeenBindsAtOnce)
{
    std::vector<std::string> log;
    Listener l(log, "l");
    nc().post(SeenEarlyNote{1});
    nc().addTypeHook({"seenearly"}, hookOf(l));
    nc().post(SeenEarlyNote{2});
    EXPECT_EQ(log, (std::vector<std::string>{"l:hook seenearly"}));
    nc().removeTypeHooks(&l);
}

TEST(NCTypeHookTest, DeadAndRemovedHooksAreNotCalled)
{
    std::vector<std::string> log;
    auto dead = std::make_unique<Listener>(log, "dead");
    Listener kept(log, "kept");
    Listener removed(log, "removed");
    nc().addTypeHook({"omegadead"}, hookOf(*dead));
    nc().addTypeHook({"omegadead"}, hookOf(kept));
    nc().addTypeHook({"kapparemove"}, hookOf(removed));
    nc().addTypeHook({"kapparemove"}, hookOf(kept));
    nc().post(OmegaDeadNote{1});
    nc().post(KappaRemoveNote{1});
    dead.reset();
    nc().removeTypeHooks(&removed);
    log.clear();
    nc().post(OmegaDeadNote{2});
    nc().post(OmegaDeadNote{3});
    nc().post(KappaRemoveNote{2});
    EXPECT_EQ(log, (std::vector<std::string>{"kept:hook omegadead", "kept:hook omegadead", "kept:hook kapparemove"}));
    nc().removeTypeHooks(&kept);
}

TEST(NCTypeHookTest, NewOwnerAtAddressOfForgottenOneGetsItsHooks)
{
    // An owner that never removed its hooks leaves a dead registration behind; a new owner
    // with the same address and handler must still be hooked.
    struct alignas(64) Slot {
        unsigned char bytes[sizeof(Listener)];
    } slot;
    std::vector<std::string> log;
    auto* first = new (slot.bytes) Listener(log, "first");
    nc().addTypeHook({"nothingpostedyet"}, hookOf(*first));
    first->~Listener();
    auto* second = new (slot.bytes) Listener(log, "second");
    nc().addTypeHook({"alphachime"}, hookOf(*second));
    nc().post(AlphaChimeNote{1});
    EXPECT_EQ(log, (std::vector<std::string>{"second:hook alphachime"}));
    nc().removeTypeHooks(second);
    second->~Listener();
}

TEST(NCDeathTest, DisabledCentreIgnoresPosts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<std::string> log;
            Listener l(log, "l");
            nc().addTypeHook({"mudisabled"}, hookOf(l));
            nc().subscribe<MuDisabledNote>(onNote<MuDisabledNote>(l));
            nc().disable();
            nc().post(MuDisabledNote{1});
            nc().post<MuDisabledNote>();
            // Subscribing and unsubscribing still work.
            nc().subscribe<MuDisabledNote>(onNote<MuDisabledNote>(l));
            nc().unsubscribe(&l);
            std::exit(log.empty() && nc().isDisabled() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(NCAssertionTest, InvalidCallbackAndMissingLifetime)
{
    struct Note {
        const void* sender;
        int value;
    };
    TestSupport::LogCapture capture;
    auto expectAssertion = [&](auto&& call, const std::string& message, const std::string& where) {
        capture.clear();
        try {
            call();
            ADD_FAILURE() << "no assertion for " << message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message);
        }
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0], "[common/DLog]:84 Assertion failure in " + where);
        EXPECT_EQ(capture.lines()[1], "[common/DLog]:85     " + message);
    };
    const std::string traits = "lib/kestrin/shared/common/Notif/NCTraits.h at line 75";
    const std::string centre = "lib/kestrin/shared/common/Notif/NC.h at line 392";

    std::vector<std::string> log;
    auto gone = std::make_unique<Listener>(log);
    auto deadCallback = onNote<Note>(*gone);
    gone.reset();
    Listener alive(log);

    expectAssertion([&] { nc().subscribe<Note>(LifetimeCallback<void(const Note&)>()); }, "Invalid callback", traits);
    expectAssertion([&] { nc().subscribe<Note>(deadCallback); }, "Invalid callback", traits);
    expectAssertion([&] { nc().subscribeFiltered<Note>(LifetimeCallback<void()>(), alive); }, "Invalid callback",
                    traits);
    expectAssertion([&] { nc().subscribeImpl<Note>({}, &alive, Notif::detail::TrueFilter{}); }, "Invalid callback",
                    traits);
    expectAssertion(
        [&] {
            nc().subscribeImpl<Note>([](const Note&) { return true; }, nullptr, Notif::detail::TrueFilter{});
        },
        "Unable to subscribe to a notification without a lifetime invoker.", centre);

    // Nothing was recorded for the failed subscriptions.
    nc().post(Note{&alive, 1});
    EXPECT_TRUE(log.empty());
}

}  // namespace
