// Building the body of a batched server request with 100 calls: the envelope, its compact JSON
// text, control-byte replacement, percent-encoding and the MD5 checksum.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "core/ServerApi.h"

namespace {

std::vector<Vrn::JsonArray> hundredCalls()
{
    std::vector<Vrn::JsonArray> calls;
    for (int i = 0; i < 100; ++i) {
        Vrn::JsonMap event;
        event.setString("name", "loadingStepComplete");
        event.setString("object", "step " + std::to_string(i));
        event.setInt("q", i);
        event.setString("class", "engine/loading");
        event.setUnsigned("start", 1797460000u + unsigned(i));
        event.setUnsigned("end", 1797460003u + unsigned(i));
        event.setString("note", "a text with spaces, \"quotes\" and a / slash");
        Vrn::JsonArray batch;
        batch.pushBack(event);
        calls.push_back(i % 4 == 0 ? Vrn::ServerApi::getGameStatePB("0123456789abcdef0123456789abcdef")
                                   : Vrn::ServerApi::track(batch));
    }
    return calls;
}

void BM_BatchedRequestBody(benchmark::State& state)
{
    Vrn::ServerApi api("http://127.0.0.1:8490/api/");
    const std::vector<Vrn::JsonArray> calls = hundredCalls();
    std::string url, body;
    for (auto _ : state) {
        api.buildRequestBody(calls, url, body);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
}
BENCHMARK(BM_BatchedRequestBody);

}  // namespace
