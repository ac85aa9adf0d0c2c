// How the dialog manager's handlers make and show their modals: stand-in screens with their
// constructor arguments, pushed, queued at the back or at the front.

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "DialogFixture.h"

namespace dialogtest {
namespace {

using Vrn::detail::pendingScreen;

class DialogModalsTest : public DialogFixture {};

// Shows three stand-ins, one each way, for the age gate note.
class ShowingDialogs : public Vrn::ZODialogManager {
protected:
    void onShowAgeGate(const Vrn::ShowAgeGateNote&) override
    {
        Vrn::detail::queueModal(pendingScreen("Vrn::Back"));
        Vrn::detail::pushModal(pendingScreen("Vrn::Top", std::string("id"), 3, true));
        Vrn::detail::queueModal(pendingScreen("Vrn::Front"), true);
    }
};

// A modal whose constructor fails after its base was made (the sanitizer build finds a leak).
class FailingVC : public Vrn::ViewController {
public:
    FailingVC() { throw std::runtime_error("cannot build"); }
};

// Fails to make its modal for the terms note, in each construction form.
class FailingDialogs : public Vrn::ZODialogManager {
public:
    bool adopt = false;

protected:
    void onShowTOS(const Vrn::ShowTOSNote&) override
    {
        if (adopt) Vrn::detail::pushModal(Vrn::detail::adoptModal<FailingVC, Vrn::ViewController>());
        else Vrn::detail::pushModal(Vrn::detail::makeModal<FailingVC>());
    }
};

class ShowingDialogsTest : public DialogFixture {
protected:
    std::unique_ptr<Vrn::ZODialogManager> makeDialogs() override { return std::make_unique<ShowingDialogs>(); }
};

TEST_F(ShowingDialogsTest, APostReportsEachShownScreenWithItsWayClassAndArguments)
{
    const std::vector<Shown> shown = post(Vrn::ShowAgeGateNote{});
    EXPECT_EQ(describe(shown), "push Vrn::Top(id, 3, true); queue front Vrn::Front(); queue Vrn::Back()");
    expectRows({{"campaign node failed", [&] { return post(Vrn::Campaign::NodeFailed{}); }, "", "", {}}});
}

class FailingDialogsTest : public DialogFixture {
protected:
    std::unique_ptr<Vrn::ZODialogManager> makeDialogs() override { return std::make_unique<FailingDialogs>(); }
};

TEST_F(FailingDialogsTest, AConstructorThatThrowsShowsNothingAndLeavesNothingBehind)
{
    for (bool adopt : {false, true}) {
        SCOPED_TRACE(adopt ? "adopted" : "one block");
        static_cast<FailingDialogs&>(*dialogs).adopt = adopt;
        const std::size_t stacked = manager().getViewControllers().size();
        EXPECT_THROW(Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::ShowTOSNote{}), std::runtime_error);
        EXPECT_EQ(manager().getViewControllers().size(), stacked);
        EXPECT_EQ(manager().queuedCount(), 0u);
    }
}

TEST_F(DialogModalsTest, StandInArgumentsPrintTextsFlagsNumbersPointersCallbacksAndLists)
{
    int number = 7;
    auto screen = pendingScreen("Vrn::BossVC", std::string("id"), &number, static_cast<int*>(nullptr), false, -3,
                                2.5f, std::function<void()>(), std::function<void()>([] {}),
                                std::vector<std::string>{"a", "b"}, number);
    auto* pending = dynamic_cast<Vrn::PendingScreenVC*>(screen.get());
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->getName(), "Vrn::BossVC");
    EXPECT_EQ(pending->arguments(), (std::vector<std::string>{"id", arg(&number), "null", "false", "-3", "2.5",
                                                             "empty", "callback", "[a,b]", "7"}));

    // Lists of numbers and owning pointers print their elements and addresses, not flags.
    auto owned = std::make_shared<int>(1);
    auto nested = pendingScreen("Vrn::ListVC", std::vector<int>{4, 5}, owned, std::shared_ptr<int>(),
                                std::vector<int*>{owned.get()});
    std::ostringstream address;
    address << static_cast<const void*>(owned.get());
    EXPECT_EQ(dynamic_cast<Vrn::PendingScreenVC&>(*nested).arguments(),
              (std::vector<std::string>{"[4,5]", address.str(), "null", "[" + address.str() + "]"}));
}

}  // namespace
}  // namespace dialogtest
