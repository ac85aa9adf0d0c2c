#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Notif/NC.h"

using namespace Vrn::Notif;

namespace {

struct Tick {
    const void* sender;
    int value;
};

// Owner keys with known address order: keys[0] < keys[1] < keys[2].
class DispatcherTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const char& k : keys) Dispatcher<Tick>::instance().removeLifetime(&k);
    }

    // A callback that records "<tag>:<value>" and reports itself alive.
    Dispatcher<Tick>::Callback recorder(const std::string& tag)
    {
        return [this, tag](const Tick& t) {
            calls.push_back(tag + ":" + std::to_string(t.value));
            return true;
        };
    }

    Dispatcher<Tick>& dispatcher = Dispatcher<Tick>::instance();
    char keys[3] = {};
    std::vector<std::string> calls;
};

TEST_F(DispatcherTest, NoSubscriptionsDoesNothing)
{
    dispatcher.dispatch(Tick{nullptr, 1});
    EXPECT_TRUE(calls.empty());
}

TEST_F(DispatcherTest, OrderIsUnfilteredThenFilteredByAddressThenSubscriptionOrder)
{
    auto any = [](const Tick&) { return true; };
    dispatcher.addFiltered(any, recorder("A-filtered"), &keys[0]);
    dispatcher.add(recorder("B1"), &keys[1]);
    dispatcher.add(recorder("A1"), &keys[0]);
    dispatcher.add(recorder("B2"), &keys[1]);
    dispatcher.addFiltered(any, recorder("C-filtered"), &keys[2]);
    dispatcher.add(recorder("A2"), &keys[0]);

    dispatcher.dispatch(Tick{nullptr, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"A1:1", "A2:1", "B1:1", "B2:1", "A-filtered:1", "C-filtered:1"}));
}

TEST_F(DispatcherTest, FilterSelectsNotes)
{
    int sender = 0;
    dispatcher.addFiltered([&](const Tick& t) { return t.sender == &sender; }, recorder("f"), &keys[0]);
    dispatcher.dispatch(Tick{nullptr, 1});
    dispatcher.dispatch(Tick{&sender, 2});
    EXPECT_EQ(calls, (std::vector<std::string>{"f:2"}));
}

TEST_F(DispatcherTest, FalseResultRemovesOnlyThatCallback)
{
    int deadCalls = 0;
    dispatcher.add(recorder("first"), &keys[0]);
    dispatcher.add(
        [&](const Tick&) {
            ++deadCalls;
            return false;
        },
        &keys[0]);
    dispatcher.addFiltered([](const Tick&) { return true; }, recorder("filtered"), &keys[0]);

    dispatcher.dispatch(Tick{nullptr, 1});
    dispatcher.dispatch(Tick{nullptr, 2});
    EXPECT_EQ(deadCalls, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "filtered:1", "first:2", "filtered:2"}));
}

TEST_F(DispatcherTest, ChangesDuringDelivery)
{
    // keys[0] runs first: it adds a subscriber for keys[2], removes keys[1] before its turn and
    // removes itself while running.
    dispatcher.add(
        [&](const Tick& t) {
            calls.push_back("first:" + std::to_string(t.value));
            if (t.value == 1) {
                dispatcher.add(recorder("late"), &keys[2]);
                dispatcher.removeLifetime(&keys[1]);
                dispatcher.removeLifetime(&keys[0]);
                calls.push_back("first still running");
            }
            return true;
        },
        &keys[0]);
    dispatcher.add(recorder("removed"), &keys[1]);

    dispatcher.dispatch(Tick{nullptr, 1});
    dispatcher.dispatch(Tick{nullptr, 2});
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "first still running", "late:2"}));
}

TEST_F(DispatcherTest, NestedDispatchCompletesFirstWithFreshSnapshot)
{
    dispatcher.add(
        [&](const Tick& t) {
            calls.push_back("outer:" + std::to_string(t.value));
            if (t.value == 1) {
                dispatcher.add(recorder("added"), &keys[2]);
                dispatcher.dispatch(Tick{nullptr, 2});
            }
            return true;
        },
        &keys[0]);
    dispatcher.add(recorder("second"), &keys[1]);

    dispatcher.dispatch(Tick{nullptr, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"outer:1", "outer:2", "second:2", "added:2", "second:1"}));
}

TEST_F(DispatcherTest, RemoveLifetimeEndsFilteredAndUnfiltered)
{
    dispatcher.add(recorder("a"), &keys[0]);
    dispatcher.addFiltered([](const Tick&) { return true; }, recorder("af"), &keys[0]);
    dispatcher.add(recorder("b"), &keys[1]);
    dispatcher.removeLifetime(&keys[0]);
    dispatcher.removeLifetime(&keys[2]);  // never used: nothing changes
    dispatcher.dispatch(Tick{nullptr, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"b:1"}));
}

}  // namespace
