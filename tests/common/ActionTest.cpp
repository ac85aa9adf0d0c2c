#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Action.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

struct Screen {
    std::vector<std::string> calls;
    void close() { calls.push_back("close"); }
    void open() { calls.push_back("open"); }
    void choose(int i) { calls.push_back("choose " + std::to_string(i)); }
    void buy(std::string item) { calls.push_back("buy " + item); }
    void done(void* p) { calls.push_back(p ? "done" : "done null"); }
};

std::vector<std::string> g_freeCalls;
void freeHandler(std::string s)
{
    g_freeCalls.push_back(s);
}
void otherFreeHandler(std::string) {}

}  // namespace

TEST(ActionTest, ClonesOutliveTheStackActionAndCallTheSameTarget)
{
    Screen screen;
    std::unique_ptr<ActionWithReturnInterface<void>> kept;
    std::unique_ptr<ActionWithReturnInterface<void>> keptWithArg;
    std::function<void()> asFunction;
    {
        Action<Screen> action(&screen, &Screen::close);
        kept.reset(action.clone());
        Action<Screen, int> choose(&screen, &Screen::choose, 3);
        keptWithArg.reset(choose.clone());
        asFunction = Action<Screen, std::string>(&screen, &Screen::buy, "sword").toFunction();
    }
    (*kept)();
    keptWithArg->call();
    asFunction();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"close", "choose 3", "buy sword"}));
    EXPECT_EQ(kept->getTarget(), &screen);
}

TEST(ActionTest, EqualityComparesTargetFunctionAndArgument)
{
    Screen a, b;
    const Action<Screen> closeA(&a, &Screen::close);
    EXPECT_TRUE(closeA.equals(Action<Screen>(&a, &Screen::close)));
    EXPECT_FALSE(closeA.equals(Action<Screen>(&b, &Screen::close)));
    EXPECT_FALSE(closeA.equals(Action<Screen>(&a, &Screen::open)));
    EXPECT_FALSE(closeA.equals(Action<Screen, int>(&a, &Screen::choose, 1)));  // another class
    const Action<Screen, int> one(&a, &Screen::choose, 1);
    EXPECT_TRUE(one.equals(Action<Screen, int>(&a, &Screen::choose, 1)));
    EXPECT_FALSE(one.equals(Action<Screen, int>(&a, &Screen::choose, 2)));
    EXPECT_TRUE(Action<Screen>(nullptr, nullptr).equals(Action<Screen>(nullptr, nullptr)));
    const Action<void, std::string> f(&freeHandler, "x");
    EXPECT_TRUE(f.equals(Action<void, std::string>(&freeHandler, "y")));  // functions only
    EXPECT_FALSE(f.equals(Action<void, std::string>(&otherFreeHandler, "x")));
}

TEST(ActionTest, FreeFunctionActions)
{
    g_freeCalls.clear();
    Action<void, std::string> action(&freeHandler, "hello");
    std::unique_ptr<ActionWithReturnInterface<void>> clone(action.clone());
    (*clone)();
    action.toFunction()();
    EXPECT_EQ(g_freeCalls, (std::vector<std::string>{"hello", "hello"}));
    EXPECT_EQ(action.getTarget(), nullptr);
    Action<void, std::string> empty(nullptr, "ignored");
    empty.call();  // does nothing
    empty.toFunction()();
    EXPECT_EQ(g_freeCalls.size(), 2u);
}

TEST(ActionTest, CallTimeParameters)
{
    Screen screen;
    ActionWithParam<Screen, void*> action(&screen, &Screen::done);
    std::unique_ptr<ActionWithParamBase<void*, void>> clone(action.clone());
    int x = 0;
    (*clone)(&x);
    clone->call(nullptr);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"done", "done null"}));
    EXPECT_TRUE(action.equals(*clone));
    EXPECT_EQ(clone->getTarget(), &screen);
}

TEST(ActionTest, CallingWithoutTargetOrFunctionIsAFailedCheck)
{
    TestSupport::LogCapture log;
    Screen screen;
    for (const Action<Screen>& action : {Action<Screen>(nullptr, &Screen::close), Action<Screen>(&screen, nullptr)}) {
        EXPECT_THROW(action(), std::runtime_error);
        EXPECT_THROW(action.toFunction()(), std::runtime_error);
    }
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].find("Assertion failure in lib/kestrin/shared/common/Action.h at line 117"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_TRUE(log.contains("Can't call Action without target and function"));
    EXPECT_TRUE(screen.calls.empty());
}
