#pragma once
// The dialog manager tests' stage: the HUD tests' headless stage (scene, local player, campus,
// the HUD when the test makes it) with a game dialog manager reset with the player. A post of a
// note reports what it showed: each controller it pushed or queued (a screen on the stack and
// one waiting in the queue keep the queue from running, so queued screens stay there), with the
// class and, for a stand-in screen, its constructor arguments.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../hud/HudStage.h"
#include "DialogNoteTypes.h"
#include "ZODialogManager.h"
#include "ZODialogManagerModals.h"
#include "ZOPlayerServices.h"

namespace dialogtest {

// One controller that a post showed: how ("push", "queue" at the back, "queue front"), its class
// ("Vrn::ZOErrorModal"; a stand-in screen gives the class it stands for) and, for a stand-in, its
// constructor arguments as printable texts.
struct Shown {
    std::string way;
    std::string className;
    std::vector<std::string> arguments;
    std::shared_ptr<Vrn::ViewController> controller;
};

inline std::string describe(const Shown& shown)
{
    std::string text = shown.way + " " + shown.className + "(";
    for (std::size_t i = 0; i < shown.arguments.size(); ++i) text += (i ? ", " : "") + shown.arguments[i];
    return text + ")";
}

inline std::string describe(const std::vector<Shown>& shown)
{
    std::string text;
    for (const Shown& one : shown) text += (text.empty() ? "" : "; ") + describe(one);
    return text.empty() ? "nothing" : text;
}

// The printable form of a constructor argument, as a stand-in screen records it.
template <class T>
std::string arg(const T& value)
{
    return Vrn::detail::describeArgument(value);
}

// The class name of a controller, with its namespace.
inline std::string classOf(const Vrn::ViewController& controller)
{
    if (auto* pending = dynamic_cast<const Vrn::PendingScreenVC*>(&controller)) return pending->className();
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(controller).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(controller).name();
    std::free(name);
    return text;
}

// A plain screen that holds the stack or the queue.
class HolderVC : public Vrn::ViewController {};

class DialogFixture : public hudtest::HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        Vrn::ZOPlayerServices::setLocal(player.get());
        dialogs = makeDialogs();
        if (dialogs) dialogs->reset(*player);
    }
    void TearDown() override
    {
        if (dialogs) Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(dialogs.get());
        dialogs.reset();
        Vrn::ZOPlayerServices::setLocal(nullptr);
        HudStage::TearDown();
    }
    // The manager under test, reset once; a test may give a subclass, or none.
    virtual std::unique_ptr<Vrn::ZODialogManager> makeDialogs() { return std::make_unique<Vrn::ZODialogManager>(); }

    // Posts the note with a holder on the stack and one in the queue, and gives what the post
    // pushed or queued, in stack order then queue order. The holders are taken away afterwards.
    template <class Note>
    std::vector<Shown> post(const Note& note)
    {
        auto& vcm = manager();
        auto stackHolder = std::make_shared<HolderVC>();
        auto queueHolder = std::make_shared<HolderVC>();
        vcm.pushViewController(stackHolder, false);
        vcm.queueViewController(queueHolder);
        const auto stackBefore = vcm.getViewControllers();
        const auto queueBefore = vcm.getQueuedViewControllers();
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(note);
        std::vector<Shown> shown;
        for (const auto& controller : vcm.getViewControllers())
            if (controller && std::find(stackBefore.begin(), stackBefore.end(), controller) == stackBefore.end())
                shown.push_back(record("push", controller));
        bool beforeHolder = true;
        for (const auto& controller : vcm.getQueuedViewControllers()) {
            if (controller == queueHolder) beforeHolder = false;
            if (controller && std::find(queueBefore.begin(), queueBefore.end(), controller) == queueBefore.end())
                shown.push_back(record(beforeHolder ? "queue front" : "queue", controller));
        }
        vcm.removeOrDequeueViewController(queueHolder.get());
        vcm.removeViewController(stackHolder.get());
        return shown;
    }

    // Expects the post to have shown exactly the one controller.
    static void expectShown(const std::vector<Shown>& shown, const std::string& way, const std::string& className,
                            const std::vector<std::string>& arguments = {})
    {
        ASSERT_EQ(shown.size(), 1u) << describe(shown);
        EXPECT_EQ(shown[0].way, way) << describe(shown);
        EXPECT_EQ(shown[0].className, className) << describe(shown);
        if (dynamic_cast<Vrn::PendingScreenVC*>(shown[0].controller.get()))
            EXPECT_EQ(shown[0].arguments, arguments) << describe(shown);
    }

    // One row of a table of notes: the note's name (for messages), its post
    // ([&] { return post(Vrn::ShowBossNote{&boss}); }) and what it must show: the way ("push",
    // "queue", "queue front"; empty for nothing), the class and a stand-in's arguments.
    struct Row {
        std::string note;
        std::function<std::vector<Shown>()> post;
        std::string way;
        std::string className;
        std::vector<std::string> arguments;
    };
    static void expectRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.note);
            const std::vector<Shown> shown = row.post();
            if (row.way.empty()) EXPECT_TRUE(shown.empty()) << describe(shown);
            else expectShown(shown, row.way, row.className, row.arguments);
        }
    }

    std::unique_ptr<Vrn::ZODialogManager> dialogs;

private:
    static Shown record(const std::string& way, const std::shared_ptr<Vrn::ViewController>& controller)
    {
        Shown shown{way, classOf(*controller), {}, controller};
        if (auto* pending = dynamic_cast<Vrn::PendingScreenVC*>(controller.get())) shown.arguments = pending->arguments();
        return shown;
    }
};

}  // namespace dialogtest
