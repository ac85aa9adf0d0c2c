// Parsing a configuration-sized JSON document and reading every value through typed access,
// against RapidJSON and nlohmann/json doing the same work (by known member names, as
// configuration readers do, and by a generic walk over every member); and the save encoding path
// (zlib level 9 + Base64) against a plain copy of the same buffer.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <cstring>
#include <random>
#include <string>

#include "common/Base64.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"

namespace {

// About 1 MB of nested objects and arrays shaped like configuration sections.
const std::string& configText()
{
    static const std::string text = [] {
        std::mt19937 rng(11);
        std::string out = "{\n";
        for (int section = 0; section < 120; ++section) {
            out += section ? ",\n" : "";
            out += "  \"Section" + std::to_string(section) + "\": {\n    \"records\": [";
            for (int r = 0; r < 40; ++r) {
                out += r ? ",\n      " : "\n      ";
                const unsigned v = rng();
                out += "{\"id\": \"rec_" + std::to_string(section) + "_" + std::to_string(r) + "\", ";
                out += "\"cost\": " + std::to_string(v % 100000) + ", ";
                out += "\"ratio\": " + std::to_string((v % 1000) / 7.0) + ", ";
                out += "\"enabled\": " + std::string(v & 1 ? "true" : "false") + ", ";
                out += "\"icon\": \"icons/item_" + std::to_string(v % 977) + ".png\", ";
                out += "\"levels\": [1, 2, 3, 5, 8, 13], ";
                out += "\"reward\": {\"type\": \"coins\", \"amount\": " + std::to_string(v % 5000) +
                       ", \"bonus\": [0.5, 1.25, 2.0]}}";
            }
            out += "\n    ],\n    \"version\": " + std::to_string(section) + ", \"name\": \"Section name " +
                   std::to_string(section) + "\"\n  }";
        }
        out += "\n}\n";
        return out;
    }();
    return text;
}

struct Sum {
    double total = 0;
    void add(double v) { total += v; }
};

// ---- ours: JsonMap / JsonArray --------------------------------------------------------

void walk(const Vrn::JsonArray& a, Sum& s);

void walk(const Vrn::JsonMap& m, Sum& s)
{
    using T = Vrn::JsonValueType;
    for (const std::string& key : m.getKeys()) {
        switch (m.getType(key)) {
            case T::String: s.add(double(m.getString(key).size())); break;
            case T::Integer: s.add(double(m.getInt64Or(key, 0))); break;
            case T::Float: s.add(m.getDoubleOr(key, 0)); break;
            case T::Bool: s.add(m.getBoolOr(key, false)); break;
            case T::Object: walk(m.getMap(key), s); break;
            case T::Array: walk(m.getArray(key), s); break;
            case T::Null: break;
        }
    }
}

void walk(const Vrn::JsonArray& a, Sum& s)
{
    using T = Vrn::JsonValueType;
    for (std::size_t i = 0, n = a.getSize(); i < n; ++i) {
        switch (a.getType(i)) {
            case T::String: s.add(double(a.getString(i).size())); break;
            case T::Integer: s.add(double(a.getNumberOr(i, 0))); break;
            case T::Float: s.add(a.getDoubleOr(i, 0)); break;
            case T::Bool: s.add(a.getBoolOr(i, false)); break;
            case T::Object: walk(a.getMap(i), s); break;
            case T::Array: walk(a.getArray(i), s); break;
            case T::Null: break;
        }
    }
}

// ---- RapidJSON ------------------------------------------------------------------------

void walk(const rapidjson::Value& v, Sum& s)
{
    switch (v.GetType()) {
        case rapidjson::kStringType: s.add(double(v.GetStringLength())); break;
        case rapidjson::kNumberType: s.add(v.IsInt64() ? double(v.GetInt64()) : v.GetDouble()); break;
        case rapidjson::kTrueType: s.add(1); break;
        case rapidjson::kFalseType: break;
        case rapidjson::kObjectType:
            for (const auto& member : v.GetObject()) walk(member.value, s);
            break;
        case rapidjson::kArrayType:
            for (const auto& item : v.GetArray()) walk(item, s);
            break;
        default: break;
    }
}

// ---- nlohmann/json --------------------------------------------------------------------

void walk(const nlohmann::json& v, Sum& s)
{
    switch (v.type()) {
        case nlohmann::json::value_t::string: s.add(double(v.get_ref<const std::string&>().size())); break;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: s.add(double(v.get<int64_t>())); break;
        case nlohmann::json::value_t::number_float: s.add(v.get<double>()); break;
        case nlohmann::json::value_t::boolean: s.add(v.get<bool>()); break;
        case nlohmann::json::value_t::object:
        case nlohmann::json::value_t::array:
            for (const auto& item : v) walk(item, s);
            break;
        default: break;
    }
}

void BM_JsonParseAndWalk_JsonMap(benchmark::State& state)
{
    const std::string& text = configText();
    for (auto _ : state) {
        Sum s;
        walk(Vrn::JsonMap(text), s);
        benchmark::DoNotOptimize(s.total);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndWalk_JsonMap)->Unit(benchmark::kMillisecond);

void BM_JsonParseAndWalk_RapidJson(benchmark::State& state)
{
    const std::string& text = configText();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        Sum s;
        walk(doc, s);
        benchmark::DoNotOptimize(s.total);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndWalk_RapidJson)->Unit(benchmark::kMillisecond);

void BM_JsonParseAndWalk_Nlohmann(benchmark::State& state)
{
    const std::string& text = configText();
    for (auto _ : state) {
        const nlohmann::json doc = nlohmann::json::parse(text);
        Sum s;
        walk(doc, s);
        benchmark::DoNotOptimize(s.total);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndWalk_Nlohmann)->Unit(benchmark::kMillisecond);

// ---- reading by known member names, as configuration readers do ----------------------

void readRecord(const Vrn::JsonMap& r, Sum& s)
{
    s.add(double(r.getString("id").size()));
    s.add(r.getIntOr("cost", 0));
    s.add(r.getFloatOr("ratio", 0));
    s.add(r.getBoolOr("enabled", false));
    s.add(double(r.getString("icon").size()));
    for (int32_t level : r.getIntList("levels")) s.add(level);
    const Vrn::JsonMap reward = r.getMap("reward");
    s.add(double(reward.getString("type").size()));
    s.add(reward.getIntOr("amount", 0));
    for (float bonus : reward.getFloatList("bonus")) s.add(bonus);
}

void BM_JsonParseAndRead_JsonMap(benchmark::State& state)
{
    const std::string& text = configText();
    for (auto _ : state) {
        const Vrn::JsonMap config(text);
        Sum s;
        for (const std::string& name : config.getKeys()) {
            const Vrn::JsonMap section = config.getMap(name);
            const Vrn::JsonArray records = section.getArray("records");
            for (std::size_t i = 0, n = records.getSize(); i < n; ++i) readRecord(records.getMap(i), s);
            s.add(section.getIntOr("version", 0));
            s.add(double(section.getString("name").size()));
        }
        benchmark::DoNotOptimize(s.total);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndRead_JsonMap)->Unit(benchmark::kMillisecond);

void BM_JsonParseAndRead_RapidJson(benchmark::State& state)
{
    const std::string& text = configText();
    for (auto _ : state) {
        rapidjson::Document config;
        config.Parse(text.c_str(), text.size());
        Sum s;
        for (const auto& section : config.GetObject()) {
            const rapidjson::Value& sec = section.value;
            for (const auto& r : sec["records"].GetArray()) {
                s.add(double(r["id"].GetStringLength()));
                s.add(r["cost"].GetInt());
                s.add(r["ratio"].GetFloat());
                s.add(r["enabled"].GetBool());
                s.add(double(r["icon"].GetStringLength()));
                for (const auto& level : r["levels"].GetArray()) s.add(level.GetInt());
                const rapidjson::Value& reward = r["reward"];
                s.add(double(reward["type"].GetStringLength()));
                s.add(reward["amount"].GetInt());
                for (const auto& bonus : reward["bonus"].GetArray()) s.add(bonus.GetFloat());
            }
            s.add(sec["version"].GetInt());
            s.add(double(sec["name"].GetStringLength()));
        }
        benchmark::DoNotOptimize(s.total);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndRead_RapidJson)->Unit(benchmark::kMillisecond);

void BM_JsonParseAndRead_Nlohmann(benchmark::State& state)
{
    const std::string& text = configText();
    for (auto _ : state) {
        const nlohmann::json config = nlohmann::json::parse(text);
        Sum s;
        for (const auto& [name, sec] : config.items()) {
            for (const auto& r : sec.at("records")) {
                s.add(double(r.at("id").get_ref<const std::string&>().size()));
                s.add(r.at("cost").get<int>());
                s.add(r.at("ratio").get<float>());
                s.add(r.at("enabled").get<bool>());
                s.add(double(r.at("icon").get_ref<const std::string&>().size()));
                for (const auto& level : r.at("levels")) s.add(level.get<int>());
                const nlohmann::json& reward = r.at("reward");
                s.add(double(reward.at("type").get_ref<const std::string&>().size()));
                s.add(reward.at("amount").get<int>());
                for (const auto& bonus : reward.at("bonus")) s.add(bonus.get<float>());
            }
            s.add(sec.at("version").get<int>());
            s.add(double(sec.at("name").get_ref<const std::string&>().size()));
        }
        benchmark::DoNotOptimize(s.total);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndRead_Nlohmann)->Unit(benchmark::kMillisecond);

// ---- save encoding --------------------------------------------------------------------

// 1 MB shaped like a serialised save: repeated field tags, small varints, ids and names.
const std::string& saveBuffer()
{
    static const std::string buffer = [] {
        std::mt19937 rng(5);
        std::string out;
        out.reserve(1 << 20);
        while (out.size() < (1u << 20)) {
            const unsigned v = rng();
            out += char(0x0a);
            out += "building_" + std::to_string(v % 300);
            out += char(0x10);
            out += char(v % 128);
            out += char(0x18);
            out += char((v >> 8) % 128);
            out += char(0x22);
            for (int i = 0; i < 4; ++i) out += char(rng());
        }
        out.resize(1 << 20);
        return out;
    }();
    return buffer;
}

void BM_SaveEncode_Zlib9Base64(benchmark::State& state)
{
    const std::string& data = saveBuffer();
    for (auto _ : state) {
        std::string encoded = Vrn::base64Encode(Vrn::StringUtils::compress(data, 9));
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * data.size()));
}
BENCHMARK(BM_SaveEncode_Zlib9Base64)->Unit(benchmark::kMillisecond);

void BM_SaveEncode_Base64Only(benchmark::State& state)
{
    const std::string& data = saveBuffer();
    for (auto _ : state) {
        std::string encoded = Vrn::base64Encode(data);
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * data.size()));
}
BENCHMARK(BM_SaveEncode_Base64Only)->Unit(benchmark::kMicrosecond);

void BM_SaveEncode_PlainCopy(benchmark::State& state)
{
    const std::string& data = saveBuffer();
    std::string copy(data.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), data.data(), data.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * data.size()));
}
BENCHMARK(BM_SaveEncode_PlainCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
