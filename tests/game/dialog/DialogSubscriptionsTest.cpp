#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <typeindex>

#include "DialogNoteTypes.h"
#include "ZODialogManager.h"
#include "common/Notif/NC.h"
#include "model/ModelFixtures.h"

using namespace Vrn;

namespace {

using Counts = std::map<std::type_index, int>;


// Counts the deliveries per note type into a map that outlives the manager.
class CountingDialogManager : public ZODialogManager {
public:
    explicit CountingDialogManager(Counts& counts) : m_counts(counts) {}

    using ZODialogManager::showShopItem;
#define VRN_COUNT_NOTE(Note, handler) \
    void handler(const Note&) override { ++m_counts[typeid(Note)]; }
    VRN_ZO_DIALOG_NOTES(VRN_COUNT_NOTE)
#undef VRN_COUNT_NOTE

    void onOther(const int&) { ++m_counts[typeid(int)]; }

private:
    Counts& m_counts;
};

// Posts each dialog note once.
void postAll()
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
#define VRN_POST_NOTE(Note, handler) nc.post(Note{});
    VRN_ZO_DIALOG_NOTES(VRN_POST_NOTE)
#undef VRN_POST_NOTE
}

void expectEachCount(const Counts& counts, int expected)
{
    int types = 0;
#define VRN_CHECK_NOTE(Note, handler)                                                   \
    ++types;                                                                     \
    EXPECT_EQ(counts.count(typeid(Note)) ? counts.at(typeid(Note)) : 0, expected) \
        << #Note;
    VRN_ZO_DIALOG_NOTES(VRN_CHECK_NOTE)
#undef VRN_CHECK_NOTE
    EXPECT_EQ(types, 84);
}

}  // namespace

TEST(DialogSubscriptionsTest, EveryNoteReachesItsHandlerOnceAlsoAfterAnotherReset)
{
    Counts counts;
    ModelTest::Environment env;
    ModelTest::TestPlayer player;
    CountingDialogManager manager(counts);
    postAll();
    expectEachCount(counts, 0);  // nothing before the first reset

    manager.reset(player);
    postAll();
    expectEachCount(counts, 1);

    manager.reset(player);
    counts.clear();
    postAll();
    expectEachCount(counts, 1);
    Notif::NC<Notif::Generic>::instance().unsubscribe(&manager);
}

TEST(DialogSubscriptionsTest, ResetEndsEveryEarlierSubscriptionOfTheManager)
{
    Counts counts;
    ModelTest::Environment env;
    ModelTest::TestPlayer player;
    CountingDialogManager manager(counts);
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.subscribe<int>({&CountingDialogManager::onOther, manager});
    nc.post(1);
    EXPECT_EQ(counts[typeid(int)], 1);
    manager.reset(player);
    nc.post(2);
    EXPECT_EQ(counts[typeid(int)], 1);
    nc.unsubscribe(&manager);
}

TEST(DialogSubscriptionsTest, NothingIsCalledAfterTheManagerIsGone)
{
    Counts counts;
    ModelTest::Environment env;
    ModelTest::TestPlayer player;
    auto manager = std::make_unique<CountingDialogManager>(counts);
    manager->reset(player);
    manager.reset();  // destroyed without unsubscribing
    postAll();
    expectEachCount(counts, 0);

    // A new manager at any address gets its own subscriptions only.
    CountingDialogManager next(counts);
    next.reset(player);
    postAll();
    expectEachCount(counts, 1);
    Notif::NC<Notif::Generic>::instance().unsubscribe(&next);
}
