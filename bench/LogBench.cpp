#include <benchmark/benchmark.h>

#include "common/DLog.h"
#include "common/Hooks.h"

namespace {

std::string filterFullPath(std::string_view) { return "/cache/logfilter"; }
bool filterRead(std::string& out, std::string_view)
{
    out = "common";
    return true;
}

// A line that the filter drops costs the path search and the set lookups only.
void BM_LogLineDroppedByFilter(benchmark::State& state)
{
    auto& h = Vrn::Hooks::registry();
    h.fileFullPath = filterFullPath;
    h.readFile = filterRead;
    Vrn::Log::loadLogFilter();
    static const std::string path = "/src/lib/kestrin/shared/core/EngineController.cpp";
    for (auto _ : state) Vrn::Log::internalLog(Vrn::Log::Info, path, 1261, "EngineController %s", "pause");
    Vrn::Log::testing::reset();
}
BENCHMARK(BM_LogLineDroppedByFilter);

}  // namespace
