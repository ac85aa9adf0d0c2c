// How the dialog manager's handlers make and show their modals: stand-in screens with their
// constructor arguments, pushed, queued at the back or at the front.

#include <functional>
#include <memory>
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
}

}  // namespace
}  // namespace dialogtest
