#include "platform/linux/MainRunLoop.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace sg::MainRunLoop {
namespace {

struct Source {
    SourceId id;
    std::function<void()> perform;
};

struct Loop {
    std::mutex mutex;
    std::condition_variable wake;
    bool signalled = false;       // guarded by mutex
    std::vector<Source> sources;  // main thread only
    SourceId nextId = 1;          // main thread only
};

Loop& loop()
{
    // Never destroyed: worker threads may signal while the program's statics go.
    static Loop* const instance = new Loop;
    return *instance;
}

}  // namespace

SourceId addSource(std::function<void()> perform)
{
    Loop& l = loop();
    const SourceId id = l.nextId++;
    l.sources.push_back(Source{id, std::move(perform)});
    return id;
}

void removeSource(SourceId id)
{
    auto& sources = loop().sources;
    sources.erase(std::remove_if(sources.begin(), sources.end(), [id](const Source& s) { return s.id == id; }),
                  sources.end());
}

void signal()
{
    Loop& l = loop();
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        l.signalled = true;
    }
    l.wake.notify_one();
}

bool waitUntil(std::chrono::steady_clock::time_point deadline)
{
    Loop& l = loop();
    std::unique_lock<std::mutex> lock(l.mutex);
    if (!l.wake.wait_until(lock, deadline, [&l] { return l.signalled; })) return false;
    l.signalled = false;
    return true;
}

void runSources()
{
    // A source may add or remove sources: each id still registered runs once.
    std::vector<SourceId> ids;
    for (const Source& s : loop().sources) ids.push_back(s.id);
    for (const SourceId id : ids) {
        auto& sources = loop().sources;
        const auto it = std::find_if(sources.begin(), sources.end(), [id](const Source& s) { return s.id == id; });
        if (it == sources.end()) continue;
        const std::function<void()> perform = it->perform;  // the source may remove itself
        perform();
    }
}

}  // namespace sg::MainRunLoop
