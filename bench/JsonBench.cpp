// Parsing a configuration-sized JSON document and reading every value through typed access,
// against RapidJSON and nlohmann/json doing the same work (by known member names, as
// configuration readers do, and by a generic walk over every member); a game load through the
// configuration set against RapidJSON reading the same; and the save encoding path (zlib level 9
// + Base64) against a plain copy of the same buffer.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/Base64.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"
#include "core/ConfigurationSet.h"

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

// ---- a game load: documents merged into the configuration set, sections taken -----------

// Three configuration documents of about 1 MB in all, shaped like the game's own: tables of
// records keyed by id, tables of records in arrays that name their id, string tables and small
// settings sections.
const std::vector<std::string>& loadDocuments()
{
    static const std::vector<std::string> documents = [] {
        std::mt19937 rng(23);
        std::vector<std::string> out;
        for (int doc = 0; doc < 3; ++doc) {
            std::string text = "{\n";
            for (int section = 0; section < 12; ++section) {
                const std::string name = "Table" + std::to_string(doc) + "_" + std::to_string(section);
                text += section ? ",\n" : "";
                const bool keyed = section % 3 != 2;
                text += "  \"" + name + "\": " + (keyed ? "{" : "[");
                for (int r = 0; r < 60; ++r) {
                    const unsigned v = rng();
                    const std::string id = "obj_" + std::to_string(doc) + "_" + std::to_string(section) + "_" + std::to_string(r);
                    text += r ? ",\n    " : "\n    ";
                    if (keyed) text += "\"" + id + "\": ";
                    text += "{\"objectId\": \"" + id + "\", \"className\": \"Building\", ";
                    text += "\"displayName\": \"Name of " + id + "\", \"cost\": " + std::to_string(v % 100000) + ", ";
                    text += "\"buildTime\": " + std::to_string(v % 7200) + ", \"scale\": " +
                            std::to_string((v % 1000) / 8.0) + ", ";
                    text += "\"premium\": " + std::string(v & 2 ? "true" : "false") + ", ";
                    text += "\"size\": [" + std::to_string(v % 4 + 1) + ", " + std::to_string(v % 3 + 1) + "], ";
                    text += "\"image\": \"images/buildings/b_" + std::to_string(v % 311) + ".png\", ";
                    text += "\"tags\": [\"campus\", \"hero\", \"event_" + std::to_string(v % 17) + "\"], ";
                    text += "\"levels\": [";
                    for (int l = 0; l < 4; ++l) {
                        text += l ? ", " : "";
                        text += "{\"level\": " + std::to_string(l + 1) + ", \"reward\": " +
                                std::to_string((v >> l) % 900) + ", \"xp\": " + std::to_string(l * 25) + "}";
                    }
                    text += "]}";
                }
                text += keyed ? "\n  }" : "\n  ]";
            }
            // A string table and a settings section.
            text += ",\n  \"Strings" + std::to_string(doc) + "\": {";
            for (int s = 0; s < 800; ++s) {
                text += s ? ",\n    " : "\n    ";
                text += "\"text_" + std::to_string(s) + "\": \"Some words for string " + std::to_string(s) + "\"";
            }
            text += "\n  },\n  \"Settings" + std::to_string(doc) +
                    "\": {\"saveFrequency\": 60, \"eventsFrequency\": 30, \"allowLightLoad\": false}\n}\n";
            out.push_back(std::move(text));
        }
        return out;
    }();
    return documents;
}

// What a record's initFromJson reads.
void readLoadRecord(const Vrn::JsonMap& r, Sum& s)
{
    s.add(double(r.getString("className").size()));
    s.add(double(r.getString("displayName").size()));
    s.add(r.getIntOr("cost", 0));
    s.add(r.getIntOr("buildTime", 0));
    s.add(r.getFloatOr("scale", 1));
    s.add(r.getBoolOr("premium", false));
    for (int32_t v : r.getIntList("size")) s.add(v);
    s.add(double(r.getString("image").size()));
    for (const std::string& tag : r.getStringList("tags")) s.add(double(tag.size()));
    const Vrn::JsonArray levels = r.getArray("levels");
    for (std::size_t i = 0, n = levels.getSize(); i < n; ++i) {
        const Vrn::JsonMap level = levels.getMap(i);
        s.add(level.getIntOr("level", 0));
        s.add(level.getIntOr("reward", 0));
        s.add(level.getIntOr("xp", 0));
    }
}

// The documents added to the set, then every section taken as the load steps and the
// configuration tables do (an object keyed by id, or an array re-keyed by its records' ids),
// and every record built.
void BM_JsonConfigurationLoad_ConfigurationSet(benchmark::State& state)
{
    const auto& documents = loadDocuments();
    std::size_t bytes = 0;
    for (const std::string& text : documents) bytes += text.size();
    auto& set = Vrn::ConfigurationSet::getInstance();
    for (auto _ : state) {
        set.clear();
        for (const std::string& text : documents) set.addJson(Vrn::JsonMap(text));
        Sum s;
        for (int doc = 0; doc < 3; ++doc) {
            for (int section = 0; section < 12; ++section) {
                const std::string name = "Table" + std::to_string(doc) + "_" + std::to_string(section);
                Vrn::JsonMap table = set.takeMap(name, true);
                if (table.isEmpty()) table = Vrn::JsonMap(set.takeArray(name, true), "objectId");
                for (const std::string& id : table.getKeys()) readLoadRecord(table.getMap(id), s);
            }
            const Vrn::JsonMap strings = set.takeMap("Strings" + std::to_string(doc), true);
            for (const std::string& key : strings.getKeys()) s.add(double(strings.getString(key).size()));
            const Vrn::JsonMap settings = set.takeMap("Settings" + std::to_string(doc), true);
            s.add(settings.getIntOr("saveFrequency", 0));
            s.add(settings.getIntOr("eventsFrequency", 0));
            s.add(settings.getBoolOr("allowLightLoad", false));
        }
        benchmark::DoNotOptimize(s.total);
    }
    set.clear();
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_JsonConfigurationLoad_ConfigurationSet)->Unit(benchmark::kMillisecond);

// The same reads with RapidJSON: each document parsed, each record found by member name.
void readLoadRecord(const rapidjson::Value& r, Sum& s)
{
    s.add(double(r["className"].GetStringLength()));
    s.add(double(r["displayName"].GetStringLength()));
    s.add(r["cost"].GetInt());
    s.add(r["buildTime"].GetInt());
    s.add(r["scale"].GetFloat());
    s.add(r["premium"].GetBool());
    for (const auto& v : r["size"].GetArray()) s.add(v.GetInt());
    s.add(double(r["image"].GetStringLength()));
    for (const auto& tag : r["tags"].GetArray()) s.add(double(tag.GetStringLength()));
    for (const auto& level : r["levels"].GetArray()) {
        s.add(level["level"].GetInt());
        s.add(level["reward"].GetInt());
        s.add(level["xp"].GetInt());
    }
}

void BM_JsonConfigurationLoad_RapidJson(benchmark::State& state)
{
    const auto& documents = loadDocuments();
    std::size_t bytes = 0;
    for (const std::string& text : documents) bytes += text.size();
    for (auto _ : state) {
        Sum s;
        for (int doc = 0; doc < 3; ++doc) {
            rapidjson::Document config;
            config.Parse(documents[std::size_t(doc)].c_str(), documents[std::size_t(doc)].size());
            for (int section = 0; section < 12; ++section) {
                const std::string name = "Table" + std::to_string(doc) + "_" + std::to_string(section);
                const rapidjson::Value& table = config[name.c_str()];
                if (table.IsObject()) {
                    for (const auto& member : table.GetObject()) readLoadRecord(member.value, s);
                } else {
                    for (const auto& record : table.GetArray()) readLoadRecord(record, s);
                }
            }
            const rapidjson::Value& strings = config[("Strings" + std::to_string(doc)).c_str()];
            for (const auto& member : strings.GetObject()) s.add(double(member.value.GetStringLength()));
            const rapidjson::Value& settings = config[("Settings" + std::to_string(doc)).c_str()];
            s.add(settings["saveFrequency"].GetInt());
            s.add(settings["eventsFrequency"].GetInt());
            s.add(settings["allowLightLoad"].GetBool());
        }
        benchmark::DoNotOptimize(s.total);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_JsonConfigurationLoad_RapidJson)->Unit(benchmark::kMillisecond);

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
