#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CombatFixture.h"
#include "combat/CombatNotifications.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "support/LogCapture.h"

using namespace Vrn::Combat;
using CombatTest::failure;

namespace {

// Records every MeterChanged and CombatantDefeated it hears.
struct Listener : Vrn::Lifetime {
    std::vector<int64_t> meters;
    int defeats = 0;

    Listener()
    {
        auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
        nc.subscribe<UI::MeterChanged>(Vrn::LifetimeCallback<void(const UI::MeterChanged&)>(
            [](Listener& self, const UI::MeterChanged& note) { self.meters.push_back(note.newValue); }, *this));
        nc.subscribe<UI::CombatantDefeated>(Vrn::LifetimeCallback<void(const UI::CombatantDefeated&)>(
            [](Listener& self, const UI::CombatantDefeated&) { ++self.defeats; }, *this));
    }
    ~Listener() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }
};

using DamageNote = DeferredNotification<UI::MeterChanged, DeferredType::Damage>;
using HealNote = DeferredNotification<UI::MeterChanged, DeferredType::Generic>;

UI::MeterChanged meter(int64_t to)
{
    return UI::MeterChanged(nullptr, MeterChangeType::Damage, 50, to, 100, Effectiveness::Normal);
}

TEST(DeferredNotificationTest, PostsItsNoteOnceAndRefusesASecondDispatch)
{
    Listener listener;
    DamageNote note(meter(7));
    EXPECT_EQ(note.type(), DeferredType::Damage);
    note();
    EXPECT_EQ(failure([&] { note(); }), "Already dispatched.");
    EXPECT_EQ(listener.meters, std::vector<int64_t>{7});
    EXPECT_TRUE(note.isDispatched());
}

TEST(DeferredNotificationTest, DefeatNotesAreNeverPosted)
{
    Listener listener;
    DeferredDefeatedNotification note(nullptr);
    EXPECT_EQ(note.type(), DeferredType::Defeated);
    EXPECT_EQ(failure([&] { note(); }), "Defeated types aren't supposed to be callable.");
    EXPECT_EQ(listener.defeats, 0);
}

TEST(DeferredNotificationTest, OnlyAProducerDroppingAnUndispatchedNoteIsReported)
{
    const char* const report = "Notification 'Vrn::Combat::UI::MeterChanged' was never dispatched.";
    {
        Vrn::TestSupport::LogCapture log;
        { HealNote note(meter(1)); }
        EXPECT_TRUE(log.contains(report));
    }
    struct Case {
        const char* name;
        std::function<void()> drop;
    };
    const std::vector<Case> silent = {
        {"held by an owner", [] { auto note = std::make_unique<HealNote>(meter(1)); note->markHeld(); }},
        {"dispatched", [] { HealNote note(meter(1)); note(); }},
        {"defeat", [] { DeferredDefeatedNotification note(nullptr); }},
    };
    for (const auto& c : silent) {
        Vrn::TestSupport::LogCapture log;
        c.drop();
        EXPECT_FALSE(log.contains("was never dispatched")) << c.name;
    }
}

TEST(DeferredNotificationTest, ProcFailedAcceptsOnlyResistAndMiss)
{
    EXPECT_EQ(failure([] { UI::ProcFailed(nullptr, nullptr, HitDependency::Hit); }),
              "Failure type cannot be HitDependency::Hit");
    EXPECT_EQ(failure([] { UI::ProcFailed(nullptr, nullptr, HitDependency::Crit); }),
              "Failure type cannot be HitDependency::Crit");
    EXPECT_EQ(UI::ProcFailed(nullptr, nullptr, HitDependency::Resist).failure, HitDependency::Resist);
    EXPECT_EQ(UI::ProcFailed(nullptr, nullptr, HitDependency::Miss).failure, HitDependency::Miss);
}

TEST(DeferredNotificationTest, MeterNotesKeepTheExcessAbsoluteAndClassifyEffectiveness)
{
    const UI::MeterChanged damage(nullptr, MeterChangeType::Damage, 50, 0, 100, -70, true, Effectiveness::Effective);
    EXPECT_EQ(damage.excess, 70);
    EXPECT_EQ(std::abs(damage.newValue - damage.oldValue) + damage.excess, 120);
    const UI::MeterChanged energy(nullptr, MeterChangeType::Energy, 3, 3, 10, Effectiveness::Normal);
    EXPECT_EQ(energy.excess, 0);
    EXPECT_FALSE(energy.critical);

    EXPECT_EQ(effectivenessOf(0.5f), Effectiveness::Ineffective);
    EXPECT_EQ(effectivenessOf(1.0f), Effectiveness::Normal);
    EXPECT_EQ(effectivenessOf(1.5f), Effectiveness::Effective);
    EXPECT_EQ(static_cast<int>(Effectiveness::Effective), 2);
}

}  // namespace
