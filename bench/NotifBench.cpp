#include <benchmark/benchmark.h>

#include <vector>

#include "common/Notif/NC.h"

namespace {

struct BenchNote {
    int value;
};

struct BenchSubscriber : Vrn::Lifetime {
    long long sum = 0;
    void onNote(const BenchNote& note) { sum += note.value; }
};

// One post delivered to N live subscribers, each its own owner.
void BM_PostToSubscribers(benchmark::State& state)
{
    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    std::vector<BenchSubscriber> subscribers(static_cast<std::size_t>(state.range(0)));
    for (auto& s : subscribers)
        nc.subscribe<BenchNote>(Vrn::LifetimeCallback<void(const BenchNote&)>(&BenchSubscriber::onNote, s));

    int value = 0;
    for (auto _ : state) nc.post(BenchNote{++value});
    benchmark::DoNotOptimize(subscribers.front().sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));

    for (auto& s : subscribers) nc.unsubscribe(&s);
}
BENCHMARK(BM_PostToSubscribers)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace
