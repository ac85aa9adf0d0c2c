// A stand-in for the game server, for tests and local runs. It listens on 127.0.0.1 only, checks
// the request checksum over the text as received, signs every reply with the digest header and
// answers the engine's calls from the built default content and the saves it keeps per player.
//
//   standin-server [--port N] [--port-file F] [--settings F] [--content-dir D | --config-dir D]
//                  [--data-dir D] [--control-token T] [--idle-timeout S]
//
// --content-dir (the build's content folder by default) serves the built set: its manifest
// ("config/manifest.json") for `config`, its JSON and BSON documents for `configFilesV2`, and the
// new player's save ("save/new_player.json") to every player without a save of its own; a save
// whose hash does not match its bytes is refused. --config-dir instead serves every ".json" file
// of a folder with a manifest made up on the spot, and no new player's save.
// GET /assets/<name> serves a file of the built bundle (the content folder's "bundle") with its
// quoted MD5 as ETag (304 for a matching If-None-Match), as a static-asset host does.
// --port 0 (the default) takes a free port; the port is printed and, with --port-file, written
// there. The request salts come from the settings file (the engine's, by default). With
// --data-dir the saves are kept across runs; a save that cannot be stored is answered with
// status 500 and the stored one is kept. A connection that sends nothing for --idle-timeout
// seconds (default 30) is closed. Documents are asked for by bare name; an unknown name is
// answered with status 404, more than ten names a request with status 400.
//
// Control (for tests), only when started with --control-token, and only for requests that carry
// the token in the header "X-Control-Token" (403 otherwise):
// POST /control with a JSON object:
//   {"reset": true}                        forget saves, queued behaviours, packs and the call log
//   {"contentPacks": [{"filename": ...}]}  what getContentPackRevisions answers (empty at start)
//   {"saveReplies": [{"mode": ...}, ...]}  how the next saves are answered, in order: "ok",
//       "saveLocked", "throttled" (optional "save_interval"), "unknown_save_format", "error"
//       (optional "errmsg"), "exception", "conflict" (status 409)
//   {"nextReplies": [{...}, ...]}          applied to the next API requests, in order:
//       {"status": N} answers with that status, {"badDigest": true} signs wrongly,
//       {"serverModals": [[id, severity, params...]]} adds them to the first result,
//       {"results": [...]} answers with these results instead
//   {"failTrack": N}                       the next N API requests holding "track" calls are
//       answered with status 500 (their batches are kept apart as "failedTrackBatches")
// GET /control/state answers {"calls": [...], "saveCount", "lastSave", "lastSaveHash",
//   "lastEnvelope", "trackBatches": [{"target", "events": [...]}, ...], "failedTrackBatches"}:
//   the analytics batches received, each with the request's path.
// A request whose JSON holds values of the wrong kind is answered with status 400.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "PlatformSettings.h"
#include "common/Base64.h"
#include "common/StringUtils.h"

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;
using json = nlohmann::json;

namespace {

constexpr std::size_t kBodyLimit = std::size_t(64) << 20;
constexpr std::size_t kMostDocumentsPerRequest = 10;

// An API request answered with a status instead of results.
struct RequestRefused : std::runtime_error {
    RequestRefused(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}
    int status;
};

// A document name from a client or a manifest: a bare file name, nothing that walks elsewhere.
bool isBareName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

struct Options {
    unsigned short port = 0;
    std::string portFile;
    std::string settingsFile;
    std::string configDir;   // a folder of ".json" documents, when given
    std::string contentDir;  // the built set; the build's when neither folder is given
    std::string dataDir;
    std::string controlToken;  // empty: no control requests at all
    std::chrono::seconds idleTimeout{30};
};

// The file's text; empty when there is none. A file that exists and cannot be read is an error:
// the stand-in must not start over it (the next save would replace it).
std::string readFile(const std::filesystem::path& path)
{
    const auto file = Vrn::PlatformUtils::readFileWhole(path);
    if (file.status == Vrn::PlatformUtils::FileReadResult::Failed)
        throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(file.error));
    return file.text;
}

// Replaces the file whole; throws, leaving the old file, when any step fails (a full disk).
void writeFileAtomically(const std::filesystem::path& path, const std::string& text)
{
    const auto written = Vrn::PlatformUtils::writeFileAtomically(path, text, false);
    if (!written) throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(written.error));
}

int64_t nowSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: "%xx" escapes and "+" for a space.
std::string formDecode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else out += text[i];
    }
    return out;
}

std::map<std::string, std::string> parseForm(const std::string& body)
{
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const auto eq = pair.find('=');
        if (eq != std::string::npos) fields[formDecode(pair.substr(0, eq))] = formDecode(pair.substr(eq + 1));
        start = end + 1;
    }
    return fields;
}

// A configuration document served by the stand-in: its JSON text, or its BSON forms by type
// (Base64).
struct ConfigDocument {
    std::string name;
    std::string text;
    std::string md5;
    std::map<std::string, std::string> bson;
};

// A save as kept for one player.
struct StoredSave {
    std::string save;
    std::string hash;
    int64_t time = 0;
};

class StandinServer {
public:
    StandinServer(Options options, std::string saltPrefix, std::string saltSuffix)
        : m_options(std::move(options)), m_saltPrefix(std::move(saltPrefix)), m_saltSuffix(std::move(saltSuffix))
    {
        if (m_options.configDir.empty()) loadContent();
        else loadConfig();
        loadData();
    }

    http::response<http::string_body> handle(const http::request<http::string_body>& request)
    {
        const std::string target(request.target());
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            if (target == "/control" || target.rfind("/control/", 0) == 0) {
                if (!controlAllowed(request)) return reply(403, "{\"error\":\"control refused\"}", false);
                if (target == "/control" && request.method() == http::verb::post) return control(request.body());
                if (target == "/control/state" && request.method() == http::verb::get)
                    return reply(200, state().dump(), false);
            }
            if (target.rfind("/api", 0) == 0 && request.method() == http::verb::post) return api(target, request.body());
            if (target.rfind(kAssetsPath, 0) == 0 && request.method() == http::verb::get)
                return asset(target.substr(std::strlen(kAssetsPath)), request);
            return reply(404, "{\"error\":\"not found\"}", false);
        } catch (const json::exception& e) {
            // Well-formed JSON with values of another kind than expected.
            return reply(400, json{{"error", std::string("malformed request: ") + e.what()}}.dump(), false);
        } catch (const std::exception& e) {
            std::cerr << "standin-server: " << e.what() << "\n";
            return reply(500, json{{"error", e.what()}}.dump(), false);
        }
    }

private:
    static constexpr const char* kAssetsPath = "/assets/";

    // A file of the bundle by bare name (no folders, no hidden names), with its quoted MD5 as the
    // entity tag; 304 when the client already holds that tag.
    http::response<http::string_body> asset(const std::string& name, const http::request<http::string_body>& request)
    {
        namespace fs = std::filesystem;
        const bool bare = !name.empty() && name[0] != '.' && name.find_first_of("/\\?%") == std::string::npos;
        const fs::path path = fs::path(m_options.contentDir) / "bundle" / name;
        std::error_code ec;
        if (m_options.contentDir.empty() || !bare || !fs::is_regular_file(path, ec))
            return reply(404, "{\"error\":\"not found\"}", false);
        const std::string bytes = readFile(path);
        const std::string tag = "\"" + Vrn::StringUtils::md5Hex(bytes) + "\"";
        http::response<http::string_body> response{http::status::ok, 11};
        response.set(http::field::server, "standin-server");
        response.set(http::field::etag, tag);
        if (const auto held = request.find(http::field::if_none_match); held != request.end() && held->value() == tag) {
            response.result(http::status::not_modified);
        } else {
            response.set(http::field::content_type, "application/octet-stream");
            response.body() = bytes;
        }
        response.prepare_payload();
        return response;
    }

    // Control only with the token given at start, compared in constant time.
    bool controlAllowed(const http::request<http::string_body>& request) const
    {
        const std::string& token = m_options.controlToken;
        if (token.empty()) return false;
        const auto given = request.find("X-Control-Token");
        if (given == request.end() || given->value().size() != token.size()) return false;
        unsigned char difference = 0;
        for (std::size_t i = 0; i < token.size(); ++i) difference |= static_cast<unsigned char>(given->value()[i] ^ token[i]);
        return difference == 0;
    }

    http::response<http::string_body> reply(int status, const std::string& body, bool sign, bool badDigest = false)
    {
        http::response<http::string_body> response{http::status(status), 11};
        response.set(http::field::server, "standin-server");
        response.set(http::field::content_type, "application/json");
        if (sign) {
            std::string digest = Vrn::StringUtils::md5Hex(m_saltPrefix + body + m_saltSuffix);
            if (badDigest) digest[0] = digest[0] == '0' ? '1' : '0';
            response.set("x-qf-digest", digest);
        }
        response.body() = body;
        response.prepare_payload();
        return response;
    }

    void loadConfig()
    {
        namespace fs = std::filesystem;
        std::vector<fs::path> files;
        if (fs::is_directory(m_options.configDir))
            for (const auto& entry : fs::directory_iterator(m_options.configDir))
                if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            const std::string name = path.filename().string();
            const std::string text = readFile(path);
            if (name == "adhocs.json") {
                m_adhocs = json::parse(text, nullptr, false);
                if (!m_adhocs.is_object()) m_adhocs = json::object();
                continue;
            }
            m_documents[name] = ConfigDocument{name, text, Vrn::StringUtils::md5Hex(text), {}};
        }
    }

    // The built set: the manifest names every document; a name that is not bare, or a document
    // that is missing, stops the start.
    void loadContent()
    {
        namespace fs = std::filesystem;
        const fs::path config = fs::path(m_options.contentDir) / "config";
        m_manifest = json::parse(readFile(config / "manifest.json"), nullptr, false);
        if (!m_manifest.is_object() || !m_manifest.contains("cks") || !m_manifest["cks"].is_array())
            throw std::runtime_error("no built content at " + m_options.contentDir + " (build the content target)");
        const json types = m_manifest.value("bson_types", json::array());
        for (const auto& entry : m_manifest["cks"]) {
            const std::string name = entry.value("f", "");
            if (!isBareName(name)) throw std::runtime_error("manifest names a document \"" + name + "\" that is not a bare name");
            ConfigDocument document{name, "", entry.value("m", ""), {}};
            const json binary = entry.value("b", json::array());
            if (binary.size() < 3) {
                document.text = readFile(config / name);
                if (document.text.empty()) throw std::runtime_error("missing document " + name);
            } else {
                for (const auto& index : binary[2]) {
                    const std::string type = types.at(index.get<std::size_t>()).get<std::string>();
                    const std::string bytes = readFile(config / (name + "-" + type + ".bson"));
                    if (bytes.empty()) throw std::runtime_error("missing document " + name + "-" + type + ".bson");
                    document.bson[type] = Vrn::base64Encode(bytes);
                }
            }
            m_documents[name] = std::move(document);
        }
        m_adhocs = json::parse(readFile(config / "adhocs.json"), nullptr, false);
        if (!m_adhocs.is_object()) m_adhocs = json::object();
        const json save = json::parse(readFile(fs::path(m_options.contentDir) / "save" / "new_player.json"), nullptr, false);
        if (!save.is_object() || save.value("save", "").empty())
            throw std::runtime_error("no new player's save at " + m_options.contentDir + "/save/new_player.json");
        m_newPlayer = StoredSave{save.value("save", ""), save.value("hash", ""), 0};
    }

    void loadData()
    {
        if (m_options.dataDir.empty()) return;
        std::filesystem::create_directories(m_options.dataDir);
        const json saved = json::parse(readFile(std::filesystem::path(m_options.dataDir) / "save.json"), nullptr, false);
        if (!saved.is_object()) return;
        m_lastSave = saved.value("save", "");
        m_lastSaveHash = saved.value("hash", "");
        m_lastSaveTime = saved.value("time", int64_t(0));
        m_lastStored = StoredSave{m_lastSave, m_lastSaveHash, m_lastSaveTime};
        if (const auto players = saved.find("players"); players != saved.end() && players->is_object())
            for (const auto& [id, stored] : players->items())
                if (stored.is_object())
                    m_saves[id] = StoredSave{stored.value("save", ""), stored.value("hash", ""), stored.value("time", int64_t(0))};
    }

    // Writes the saves to the data folder; throws when they cannot be kept (the file stays as it
    // was). The last save stays at the top for readers of the older single-save file.
    void storeData(const std::map<std::string, StoredSave>& saves, const StoredSave& last) const
    {
        if (m_options.dataDir.empty()) return;
        json players = json::object();
        for (const auto& [id, stored] : saves)
            players[id] = {{"save", stored.save}, {"hash", stored.hash}, {"time", stored.time}};
        const json saved = {{"save", last.save}, {"hash", last.hash}, {"time", last.time}, {"players", players}};
        writeFileAtomically(std::filesystem::path(m_options.dataDir) / "save.json", saved.dump());
    }

    json state() const
    {
        return json{{"calls", m_calls},
                    {"saveCount", m_saveCount},
                    {"lastSave", m_lastSave},
                    {"lastSaveHash", m_lastSaveHash},
                    {"lastEnvelope", m_lastEnvelope},
                    {"trackBatches", m_trackBatches},
                    {"failedTrackBatches", m_failedTrackBatches}};
    }

    http::response<http::string_body> control(const std::string& body)
    {
        const json command = json::parse(body, nullptr, false);
        if (!command.is_object()) return reply(400, "{\"error\":\"control wants a JSON object\"}", false);
        const auto list = [&](const char* key) {
            const auto it = command.find(key);
            if (it == command.end()) return json::array();
            if (!it->is_array()) throw std::invalid_argument(std::string(key) + " wants a list");
            for (const auto& entry : *it)
                if (!entry.is_object()) throw std::invalid_argument(std::string(key) + " wants a list of objects");
            return *it;
        };
        json saveReplies, nextReplies, contentPacks;
        bool reset = false;
        int failTrack = 0;
        try {
            failTrack = command.value("failTrack", 0);
            saveReplies = list("saveReplies");
            nextReplies = list("nextReplies");
            contentPacks = list("contentPacks");
            reset = command.value("reset", false);
            for (const auto& mode : saveReplies) (void)mode.value("mode", "ok");
        } catch (const std::exception& e) {
            return reply(400, json{{"error", e.what()}}.dump(), false);
        }
        if (reset) {
            storeData({}, {});  // throws, changing nothing, when the stored saves cannot be cleared
            m_saves.clear();
            m_lastStored = StoredSave{};
            m_contentPacks = json::array();
            m_calls = json::array();
            m_saveReplies.clear();
            m_nextReplies.clear();
            m_lastSave.clear();
            m_lastSaveHash.clear();
            m_lastSaveTime = 0;
            m_saveCount = 0;
            m_lastEnvelope = json::object();
            m_trackBatches = json::array();
            m_failedTrackBatches = json::array();
            m_failTrack = 0;
        }
        if (failTrack > 0) m_failTrack = failTrack;
        for (const auto& mode : saveReplies) m_saveReplies.push_back(mode);
        for (const auto& next : nextReplies) m_nextReplies.push_back(next);
        if (command.contains("contentPacks")) m_contentPacks = contentPacks;
        return reply(200, "{\"ok\":true}", false);
    }

    json configResult() const
    {
        json adhocs = m_adhocs;
        adhocs["Server"]["UtcTimeStamp"] = nowSeconds();
        json result = {{"useCDN", false}, {"adHocConfigs", {{"adhocs", adhocs}}}};
        if (!m_manifest.is_null()) {
            result["cks"] = m_manifest["cks"];
            result["config_tags"] = m_manifest.value("config_tags", json::array());
            result["bson_types"] = m_manifest.value("bson_types", json::array());
            return result;
        }
        json manifest = json::array();
        int type = 1;
        for (const auto& [name, document] : m_documents)
            manifest.push_back({{"f", name}, {"m", document.md5}, {"t", json::array({type++})}, {"b", json::array()}});
        result["cks"] = manifest;
        result["config_tags"] = json::array();
        result["bson_types"] = json::array();
        return result;
    }

    // The named documents; refused whole when one is unknown or too many are asked for.
    json configFilesResult(const json& call) const
    {
        json result = json::object();
        if (call.size() < 2 || !call[1].is_array()) return result;
        if (call[1].size() > kMostDocumentsPerRequest)
            throw RequestRefused(400, "at most " + std::to_string(kMostDocumentsPerRequest) + " documents a request");
        for (const auto& name : call[1]) {
            const std::string text = name.get<std::string>();  // another kind: status 400
            const auto it = isBareName(text) ? m_documents.find(text) : m_documents.end();
            if (it == m_documents.end()) throw RequestRefused(404, "no document " + text);
            if (it->second.bson.empty()) result[it->first] = {{"json", it->second.text}};
            else result[it->first] = {{"bson", it->second.bson}};
        }
        return result;
    }

    // The save a player's game state answers with: its own, else the new player's (with the
    // built set) or the last one kept (without it).
    const StoredSave* saveOf(const std::string& playerId) const
    {
        if (const auto it = m_saves.find(playerId); it != m_saves.end()) return &it->second;
        if (!m_newPlayer.save.empty()) return &m_newPlayer;
        if (!m_lastSave.empty()) return &m_lastStored;
        return nullptr;
    }

    json gameStateResult(const json& call, const std::string& playerId) const
    {
        const std::string localHash = call.size() > 1 && call[1].is_string() ? call[1].get<std::string>() : "";
        const StoredSave* stored = saveOf(playerId);
        json result = {{"save_version", "1"}};
        result["time_slept"] = stored && stored->time ? std::max<int64_t>(0, nowSeconds() - stored->time) : 0;
        if (!stored) {
            // Nothing here replaces what the client has (an empty message encodes to no bytes,
            // which is not a save text).
            result["local_save_ok"] = true;
        } else if (stored != &m_newPlayer && localHash == stored->hash) {
            result["local_save_ok"] = true;
        } else {
            // The new player's save always comes without "local_save_ok".
            if (stored != &m_newPlayer) result["local_save_ok"] = false;
            result["saved_game_pbuf"] = stored->save;
        }
        return result;
    }

    // Whether the save text holds bytes whose MD5 is the hash given with it.
    static bool hashMatches(const std::string& save, const std::string& hash)
    {
        try {
            const std::string compressed = Vrn::base64Decode(save);
            return !compressed.empty() && Vrn::StringUtils::md5Hex(Vrn::StringUtils::decompress(compressed, false)) == hash;
        } catch (const std::exception&) {
            return false;
        }
    }

    static json playerResult(const json& call)
    {
        if (call.size() < 2 || !call[1].is_object()) return {{"success", false}, {"errmsg", "missing alias"}};
        const std::string type = call[1].value("type", "");  // a value of another kind throws: 400
        const std::string id = call[1].value("id", "");
        if (id.empty()) return {{"success", false}, {"errmsg", "missing alias"}};
        const std::string key = Vrn::StringUtils::md5Hex(type + ":" + id);
        return {{"success", true},
                {"player_id", "p" + key.substr(0, 15)},
                {"human_id", "H" + key.substr(15, 8)},
                {"community_id", ""},
                {"env", "local"}};
    }

    // The save's result; false when the reply is to be status 409.
    bool saveResult(const json& call, const std::string& playerId, json& result, bool& exception)
    {
        json mode = json::object();
        if (!m_saveReplies.empty()) {
            mode = m_saveReplies.front();
            m_saveReplies.pop_front();
        }
        const std::string kind = mode.value("mode", "ok");
        if (kind == "conflict") return false;
        if (kind == "exception") {
            exception = true;
            result = json::object();
            return true;
        }
        if (kind == "ok") {
            const std::string argument = call.size() > 1 && call[1].is_string() ? call[1].get<std::string>() : "";
            if (argument.rfind("p:", 0) != 0) {
                result = {{"success", false}, {"errmsg", "unknown_save_format"}};
                return true;
            }
            const std::string save = argument.substr(2);
            const std::string hash = call.size() > 4 && call[4].is_string() ? call[4].get<std::string>() : "";
            if (!m_newPlayer.save.empty() && !hashMatches(save, hash)) {
                result = {{"success", false}, {"errmsg", "hash_mismatch"}};
                return true;
            }
            const StoredSave stored{save, hash, nowSeconds()};
            auto saves = m_saves;
            saves[playerId] = stored;
            storeData(saves, stored);  // throws (status 500) before anything changes
            m_saves = std::move(saves);
            m_lastStored = stored;
            m_lastSave = save;
            m_lastSaveHash = hash;
            m_lastSaveTime = stored.time;
            ++m_saveCount;
            result = {{"success", true}};
            return true;
        }
        if (kind == "throttled") {
            result = {{"success", false}, {"errmsg", "throttled"}};
            if (mode.contains("save_interval")) result["save_interval"] = mode["save_interval"];
            return true;
        }
        if (kind == "error") {
            result = {{"success", false}, {"errmsg", mode.value("errmsg", "error")}};
            return true;
        }
        result = {{"success", false}, {"errmsg", kind}};  // "saveLocked", "unknown_save_format"
        return true;
    }

    http::response<http::string_body> api(const std::string& target, const std::string& body)
    {
        const auto form = parseForm(body);
        const auto request = form.find("request");
        const auto checksum = form.find("chksum");
        if (request == form.end() || checksum == form.end())
            return reply(400, "{\"error\":\"missing request or chksum\"}", false);
        // The checksum covers the text exactly as it arrived.
        if (Vrn::StringUtils::md5Hex(m_saltPrefix + request->second + m_saltSuffix) != checksum->second) {
            std::cerr << "standin-server: checksum mismatch\n";
            return reply(400, "{\"error\":\"bad checksum\"}", false);
        }
        const json envelope = json::parse(request->second, nullptr, false);
        if (!envelope.is_object() || !envelope.contains("data") || !envelope["data"].is_array())
            return reply(400, "{\"error\":\"malformed request\"}", false);
        m_lastEnvelope = envelope;
        const std::string playerId = envelope.value("player_id", "");
        json tracked = json::array();
        for (const auto& call : envelope["data"])
            if (call.is_array() && call.size() > 1 && call[0] == "track") tracked.push_back(call[1]);
        if (!tracked.empty() && m_failTrack > 0) {
            --m_failTrack;
            for (auto& events : tracked) m_failedTrackBatches.push_back({{"target", target}, {"events", std::move(events)}});
            return reply(500, "{\"error\":\"asked for\"}", false);
        }
        for (auto& events : tracked) m_trackBatches.push_back({{"target", target}, {"events", std::move(events)}});

        json next = json::object();
        if (!m_nextReplies.empty()) {
            next = m_nextReplies.front();
            m_nextReplies.pop_front();
        }

        json results = json::array();
        bool conflict = false;
        bool exception = false;
        for (const auto& call : envelope["data"]) {
            const std::string name = call.is_array() && !call.empty() && call[0].is_string() ? call[0].get<std::string>() : "";
            m_calls.push_back(name);
            json result = json::object();
            if (name.empty()) {
                // An empty call keeps its place.
            } else if (name == "getOrCreatePlayerId") {
                result = playerResult(call);
            } else if (name == "login" || name == "logout" || name == "track" || name == "clearDeviceFlags") {
                result = {{"success", true}};
            } else if (name == "config") {
                result = configResult();
            } else if (name == "configFilesV2") {
                try {
                    result = configFilesResult(call);
                } catch (const RequestRefused& refused) {
                    return reply(refused.status, json{{"error", refused.what()}}.dump(), false);
                }
            } else if (name == "getGameStatePB") {
                result = gameStateResult(call, playerId);
            } else if (name == "getContentPackRevisions") {
                result = {{"success", true}, {"content_pack_revisions", m_contentPacks}};
            } else if (name == "getTransactionSummary") {
                result = json::object();
            } else if (name == "saveV3") {
                if (!saveResult(call, playerId, result, exception)) conflict = true;
            } else {
                result = {{"success", false}, {"errmsg", "unknown call " + name}};
            }
            results.push_back(result);
        }
        if (conflict) return reply(409, "", false);
        if (next.contains("status") && next["status"].is_number_integer() && next["status"].get<int>() != 200)
            return reply(next["status"].get<int>(), "{\"error\":\"asked for\"}", false);
        if (auto it = next.find("results"); it != next.end() && it->is_array()) results = *it;
        if (auto it = next.find("serverModals"); it != next.end() && it->is_array() && !results.empty())
            results[0]["server_modals"] = *it;
        json out = {{"response", results}};
        if (exception) out["exception"] = "Internal server error";
        return reply(200, out.dump(), true, next.value("badDigest", false));
    }

    Options m_options;
    std::string m_saltPrefix;
    std::string m_saltSuffix;
    std::mutex m_mutex;
    std::map<std::string, ConfigDocument> m_documents;
    json m_manifest;  // the built set's manifest; null when serving a folder
    StoredSave m_newPlayer;  // empty when serving a folder
    std::map<std::string, StoredSave> m_saves;  // by player id
    StoredSave m_lastStored;
    json m_contentPacks = json::array();
    json m_adhocs = json::object();
    json m_calls = json::array();
    json m_lastEnvelope = json::object();
    json m_trackBatches = json::array();
    json m_failedTrackBatches = json::array();
    int m_failTrack = 0;
    std::deque<json> m_saveReplies;
    std::deque<json> m_nextReplies;
    std::string m_lastSave;
    std::string m_lastSaveHash;
    int64_t m_lastSaveTime = 0;
    int m_saveCount = 0;
};

// One connection: requests answered in turn, on the server's single I/O thread. A connection
// that does not deliver a whole request within the idle time-out is closed.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, StandinServer& server, std::chrono::seconds idleTimeout)
        : m_stream(std::move(socket)), m_server(server), m_idleTimeout(idleTimeout)
    {
    }

    void readRequest()
    {
        m_parser.emplace();
        m_parser->body_limit(kBodyLimit);
        m_stream.expires_after(m_idleTimeout);
        http::async_read(m_stream, m_buffer, *m_parser,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRequest(ec); });
    }

private:
    void onRequest(beast::error_code ec)
    {
        if (ec) return close();
        const auto& request = m_parser->get();
        m_response = m_server.handle(request);
        m_response.keep_alive(request.keep_alive());
        m_stream.expires_after(m_idleTimeout);
        http::async_write(m_stream, m_response, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec || !self->m_response.keep_alive()) return self->close();
            self->readRequest();
        });
    }

    void close()
    {
        beast::error_code ec;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        m_stream.close();
    }

    beast::tcp_stream m_stream;
    StandinServer& m_server;
    std::chrono::seconds m_idleTimeout;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    http::response<http::string_body> m_response;
};

void acceptNext(tcp::acceptor& acceptor, StandinServer& server, std::chrono::seconds idleTimeout)
{
    acceptor.async_accept([&acceptor, &server, idleTimeout](beast::error_code ec, tcp::socket socket) {
        if (!ec) std::make_shared<Session>(std::move(socket), server, idleTimeout)->readRequest();
        // Out of descriptors, for one: wait a little rather than spin.
        else std::this_thread::sleep_for(std::chrono::milliseconds(50));
        acceptNext(acceptor, server, idleTimeout);
    });
}

// A whole number within [low, high]; throws naming the option otherwise.
long numberOption(const std::string& name, const std::string& text, long low, long high)
{
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < low || value > high)
        throw std::invalid_argument(name + " wants a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

constexpr const char* kUsage =
    "usage: standin-server [--port N] [--port-file F] [--settings F] [--content-dir D | --config-dir D]\n"
    "                      [--data-dir D] [--control-token T] [--idle-timeout SECONDS]\n";

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument("missing value for " + arg);
            return argv[++i];
        };
        if (arg == "--port") options.port = static_cast<unsigned short>(numberOption(arg, value(), 0, 65535));
        else if (arg == "--port-file") options.portFile = value();
        else if (arg == "--settings") options.settingsFile = value();
        else if (arg == "--config-dir") options.configDir = value();
        else if (arg == "--content-dir") options.contentDir = value();
        else if (arg == "--data-dir") options.dataDir = value();
        else if (arg == "--control-token") {
            options.controlToken = value();
            if (options.controlToken.empty()) throw std::invalid_argument("--control-token wants a non-empty token");
        } else if (arg == "--idle-timeout") options.idleTimeout = std::chrono::seconds(numberOption(arg, value(), 1, 86400));
        else {
            std::cerr << kUsage;
            return false;
        }
    }
    if (!options.configDir.empty() && !options.contentDir.empty())
        throw std::invalid_argument("--config-dir and --content-dir exclude each other");
    if (options.configDir.empty() && options.contentDir.empty()) options.contentDir = KESTRIN_DEFAULT_CONTENT_DIR;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    try {
        if (!parseOptions(argc, argv, options)) return 2;
    } catch (const std::exception& e) {
        std::cerr << "standin-server: " << e.what() << "\n" << kUsage;
        return 2;
    }
    try {
        const auto settings = options.settingsFile.empty() ? Vrn::PlatformSettings::load()
                                                           : Vrn::PlatformSettings::load(options.settingsFile);
        StandinServer server(options, settings.requestSaltPrefix, settings.requestSaltSuffix);

        boost::asio::io_context io;
        tcp::acceptor acceptor(io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), options.port));
        const unsigned short port = acceptor.local_endpoint().port();
        if (!options.portFile.empty()) writeFileAtomically(options.portFile, std::to_string(port) + "\n");
        std::cout << "standin-server listening on 127.0.0.1:" << port << std::endl;

        acceptNext(acceptor, server, options.idleTimeout);
        io.run();
    } catch (const std::exception& e) {
        std::cerr << "standin-server: " << e.what() << "\n";
        return 1;
    }
}
