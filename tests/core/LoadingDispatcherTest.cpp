#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/LoadingDispatcher.h"
#include "core/LoadingListener.h"

using namespace Vrn;

namespace {

// Records every note it hears.
struct Recorder : LoadingListener {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void onLoadingBegin() override { log->push_back("begin"); }
    void onLoadingProgressText(const std::string& text) override { log->push_back("text:" + text); }
    void onLoadingProgressPercent(float p) override { log->push_back("percent:" + std::to_string(int(p * 100))); }
    void onLoadingConfigReady() override { log->push_back("config"); }
    void onLoadingPlayerLoaded() override { log->push_back("player"); }
    void awaitAsync() override { log->push_back("await"); }
    void onLoadingCancelAsync() override { log->push_back("cancel"); }
    void onLoadingEnd() const override { log->push_back("end"); }
};

struct Silent : LoadingListener {};

void postAll(LoadingDispatcher& d)
{
    d.loadingBegin();
    std::string text = "Connecting";
    d.loadingUpdateProgressString(text);
    d.loadingUpdateProgressPercent(0.2f);
    d.loadingConfigReady();
    d.loadingPlayerLoaded();
    d.loadingAwaitAsync();
    d.loadingCancelAsync();
    d.loadingEnd();
}

}  // namespace

TEST(LoadingDispatcherTest, ListenerHearsEveryNoteOnceInOrder)
{
    LoadingDispatcher d;
    std::vector<std::string> log;
    Recorder r(&log);
    d.subscribeListener(r);
    d.subscribeListener(r);  // again: replaces, does not double
    postAll(d);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "text:Connecting", "percent:20", "config", "player", "await",
                                             "cancel", "end"}));
    Silent s;
    d.subscribeListener(s);
    postAll(d);  // a listener that overrides nothing is harmless
}

TEST(LoadingDispatcherTest, DestroyedListenerIsNotCalledAndItsAddressCanBeReused)
{
    LoadingDispatcher d;
    std::vector<std::string> log;
    alignas(Recorder) unsigned char storage[sizeof(Recorder)];
    auto* first = new (storage) Recorder(&log);
    d.subscribeListener(*first);
    d.loadingBegin();
    first->~Recorder();
    d.loadingBegin();
    EXPECT_EQ(log, std::vector<std::string>{"begin"});

    auto* second = new (storage) Recorder(&log);
    d.subscribeListener(*second);
    d.loadingEnd();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
    second->~Recorder();
}

TEST(LoadingDispatcherTest, ProgressTextIsThePostersString)
{
    struct Keeper : LoadingListener {
        const std::string* seen = nullptr;
        void onLoadingProgressText(const std::string& text) override { seen = &text; }
    } k;
    LoadingDispatcher d;
    d.subscribeListener(k);
    const std::string text = "Downloading";
    d.loadingUpdateProgressString(text);
    EXPECT_EQ(k.seen, &text);
}
