// Encoding a large player document into save text and decoding it back.
#include <benchmark/benchmark.h>

#include "Player.pb.h"
#include "core/EngineServices.h"
#include "core/SaveManager.h"

namespace {

void fillLargePlayer(KestrinMessages::Player& message)
{
    message.set_xp(123456789);
    message.set_level(57);
    for (int i = 0; i < 4000; ++i) {
        message.add_clicked_modals("modal_" + std::to_string(i));
        message.add_confirmed_transactions("transaction-" + std::to_string(i * 7919));
        message.add_id_set("entity." + std::to_string(i));
        auto* gift = message.add_gifts();
        gift->set_key("gift_" + std::to_string(i));
        gift->set_value(i);
    }
}

struct LargePlayer {
    LargePlayer()
    {
        Vrn::engineServices().writeCurrentPlayer = [](KestrinMessages::Player& message) {
            fillLargePlayer(message);
            return true;
        };
    }
};

void BM_EncodeSave(benchmark::State& state)
{
    static LargePlayer player;
    auto& manager = Vrn::SaveManager::getInstance();
    for (auto _ : state) {
        manager.encodeSave();
        benchmark::DoNotOptimize(manager.getSaveText().data());
    }
    state.counters["text_bytes"] = static_cast<double>(manager.getSaveText().size());
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMillisecond);

void BM_DecodeSave(benchmark::State& state)
{
    static LargePlayer player;
    auto& manager = Vrn::SaveManager::getInstance();
    manager.encodeSave();
    const std::string text = manager.getSaveText();
    Vrn::SaveManager reader;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.loadSerialized(text, false));
    }
}
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMillisecond);

}  // namespace
