#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "common/Notif/NC.h"

using namespace Vrn;
using Centre = Notif::NC<Notif::Generic>;

namespace {

struct BusyNote {
    int value;
};

struct Counter : Lifetime {};

std::atomic<int> g_otherCalls{0};

// Posting on one thread while another subscribes and unsubscribes other owners of the same
// note type: the dispatcher's lock is free while a subscriber runs, so neither side waits on
// the other.
TEST(NCThreadTest, PostingWhileAnotherThreadSubscribes)
{
    auto& nc = Centre::instance();
    nc.post(BusyNote{0});  // the type is known before the threads start

    std::mutex m;
    std::condition_variable cv;
    bool insideDelivery = false;
    bool otherThreadSubscribed = false;
    bool sawOtherThreadDuringDelivery = false;
    std::atomic<bool> stop{false};
    std::atomic<int> posterCalls{0};

    Counter poster;
    nc.subscribe<BusyNote>(LifetimeCallback<void(const BusyNote&)>(
        [&](Counter&, const BusyNote& note) {
            ++posterCalls;
            if (note.value != 1) return;
            // While this subscriber runs, the other thread must get through subscribe and
            // unsubscribe on the same dispatcher.
            std::unique_lock lock(m);
            insideDelivery = true;
            cv.notify_all();
            sawOtherThreadDuringDelivery =
                cv.wait_for(lock, std::chrono::seconds(10), [&] { return otherThreadSubscribed; });
        },
        poster));

    std::thread other([&] {
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return insideDelivery; });
        }
        auto first = std::make_unique<Counter>();
        Notif::Dispatcher<BusyNote>::instance().add([](const BusyNote&) { return true; }, first.get());
        Notif::Dispatcher<BusyNote>::instance().removeLifetime(first.get());
        {
            std::lock_guard lock(m);
            otherThreadSubscribed = true;
        }
        cv.notify_all();

        // Churn: owners come and go while the poster keeps posting.
        for (int round = 0; !stop; ++round) {
            auto owner = std::make_unique<Counter>();
            nc.subscribe<BusyNote>(LifetimeCallback<void(const BusyNote&)>(
                [](Counter&, const BusyNote&) { ++g_otherCalls; }, *owner));
            if (round % 2 == 0) std::this_thread::yield();
            if (round % 3 != 0) nc.unsubscribe(owner.get());
            owner.reset();  // those left subscribed are dropped at the next delivery
        }
    });

    nc.post(BusyNote{1});
    EXPECT_TRUE(sawOtherThreadDuringDelivery);
    for (int i = 2; i < 20000; ++i) nc.post(BusyNote{i});
    stop = true;
    other.join();

    EXPECT_EQ(posterCalls.load(), 19999);  // every post after it subscribed
    nc.unsubscribe(&poster);
}

}  // namespace
