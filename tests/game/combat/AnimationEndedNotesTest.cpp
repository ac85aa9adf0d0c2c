#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "CombatFixture.h"
#include "base/Ref.h"
#include "combat/CombatDeferredNotification.h"
#include "combat/CombatEvents.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "common/Notif/NotificationPost.h"
#include "support/LogCapture.h"

using namespace Vrn::Combat;
using CombatTest::failure;

namespace {

using AttackEndedNote = DeferredNotification<CombatAnimation::AttackEnded, DeferredType::Generic>;

Vrn::Notif::NC<Vrn::Notif::Generic>& centre() { return Vrn::Notif::NC<Vrn::Notif::Generic>::instance(); }

// Counts the notes it hears and may run something from inside the delivery.
struct Listener : Vrn::Lifetime {
    int attacks = 0;
    int sleeps = 0;
    std::function<void()> inside;

    Listener()
    {
        centre().subscribe<CombatAnimation::AttackEnded>(Vrn::LifetimeCallback<void(const CombatAnimation::AttackEnded&)>(
            [](Listener& self, const CombatAnimation::AttackEnded&) {
                ++self.attacks;
                if (self.inside) self.inside();
            },
            *this));
        centre().subscribe<CombatUI::SleepEnded>(Vrn::LifetimeCallback<void(const CombatUI::SleepEnded&)>(
            [](Listener& self, const CombatUI::SleepEnded&) { ++self.sleeps; }, *this));
    }
    ~Listener() { centre().unsubscribe(this); }
};

TEST(AnimationEndedNotesTest, AnArenaNoteGoesOutOnceEvenWhenASubscriberCallsItAgain)
{
    Listener listener;
    std::unique_ptr<IDeferredNotification> note = std::make_unique<AttackEndedNote>();
    EXPECT_EQ(note->type(), DeferredType::Generic);
    EXPECT_EQ(note->source(), nullptr);
    listener.inside = [&] { (*note)(); };
    EXPECT_EQ(failure([&] { (*note)(); }), "Already dispatched.");
    EXPECT_EQ(listener.attacks, 1);
    listener.inside = nullptr;
    EXPECT_EQ(failure([&] { (*note)(); }), "Already dispatched.");
    EXPECT_EQ(listener.attacks, 1);
}

TEST(AnimationEndedNotesTest, ReleasingAnUndispatchedNoteReportsButNeverRaises)
{
    Listener listener;
    Vrn::TestSupport::LogCapture log;
    { std::unique_ptr<IDeferredNotification> note = std::make_unique<AttackEndedNote>(); }
    EXPECT_TRUE(log.contains("Notification 'Vrn::Combat::CombatAnimation::AttackEnded' was never dispatched."));
    // Also while another failure unwinds past it.
    EXPECT_EQ(failure([] {
                  AttackEndedNote pending;
                  throw std::runtime_error("elsewhere");
              }),
              "elsewhere");
    EXPECT_EQ(listener.attacks, 0);
}

TEST(AnimationEndedNotesTest, APostActionAndItsCloneAndReversePostTheSameNote)
{
    Listener listener;
    auto* post = Vrn::NotificationPost<CombatUI::SleepEnded>::create();
    ASSERT_NE(post, nullptr);
    for (sg::ActionInstant* action : {static_cast<sg::ActionInstant*>(post), static_cast<sg::ActionInstant*>(post->cloneAction()),
                                      static_cast<sg::ActionInstant*>(post->makeReverse())}) {
        EXPECT_TRUE(action->isFinished());
        action->advanceBy(0.25f);
    }
    EXPECT_EQ(listener.sleeps, 3);
    EXPECT_EQ(listener.attacks, 0);
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
}

}  // namespace
