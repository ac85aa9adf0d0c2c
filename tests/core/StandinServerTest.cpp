// The stand-in server as the engine's tests rely on it: checksums over the text as received,
// the configuration manifest and documents, the save it keeps and the save replies tests ask for.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/wait.h>

#include "common/Base64.h"
#include "common/Error.h"
#include "common/StringUtils.h"
#include "common/UrlTemplate.h"
#include "core/RunInfo.h"
#include "core/ServerApi.h"
#include "StandinFixture.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace Vrn {
namespace {

using TestSupport::StandinServer;

class StandinServerTest : public TestSupport::StandinFixture {
protected:
    // The results of one synchronous request with the given calls.
    JsonArray exchange(const std::vector<JsonArray>& calls)
    {
        ServerApi api;
        for (const auto& call : calls) api.addCall(call);
        JsonArray response;
        int status = 0;
        EXPECT_TRUE(api.sendSync(response, status));
        return response;
    }
};

// A request body carrying this envelope text with its checksum.
std::string signedBody(const std::string& json)
{
    return "request=" + StringUtils::urlEncode(json) + "&chksum=" +
           StringUtils::md5Hex(std::string(StandinServer::kSaltPrefix) + json + StandinServer::kSaltSuffix);
}

// A save call of the given save text, as the engine sends it.
std::string saveEnvelope(const std::string& save, const std::string& hash)
{
    return R"({"data":[["saveV3","p:)" + save + R"(","1","x",")" + hash + R"("]]})";
}

TEST_F(StandinServerTest, ChecksumCoversTheRequestTextAsReceived)
{
    const std::string json = R"({"data":[["login"]]})";
    const std::string good = StringUtils::md5Hex(std::string(StandinServer::kSaltPrefix) + json + StandinServer::kSaltSuffix);
    struct Case {
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"request=" + StringUtils::urlEncode(json) + "&chksum=" + good, 200},
        // The same JSON written differently no longer matches.
        {"request=" + StringUtils::urlEncode(R"({"data": [["login"]]})") + "&chksum=" + good, 400},
        {"request=" + StringUtils::urlEncode(json) + "&chksum=" + StringUtils::md5Hex(json), 400},
        {"request=" + StringUtils::urlEncode(json), 400},
    };
    for (const Case& c : cases) {
        std::string reply, digest;
        EXPECT_EQ(server->post(c.body, reply, digest), c.status) << c.body;
        if (c.status == 200) {
            EXPECT_EQ(digest, StringUtils::md5Hex(std::string(StandinServer::kSaltPrefix) + reply + StandinServer::kSaltSuffix));
        }
    }
}

TEST_F(StandinServerTest, ServesTheManifestAndItsDocuments)
{
    const JsonArray first = exchange({ServerApi::config()});
    const JsonMap config = first.getMap(0);
    EXPECT_GT(config.getMap("adHocConfigs").getMap("adhocs").getMap("Server").getNumberOr("UtcTimeStamp", 0), 0);
    const JsonArray manifest = config.getArray("cks");
    ASSERT_GT(manifest.getSize(), 0u);
    // Ten names a request, as the engine asks for them.
    for (std::size_t first = 0; first < manifest.getSize(); first += 10) {
        const std::size_t end = std::min<std::size_t>(first + 10, manifest.getSize());
        JsonArray names;
        for (std::size_t i = first; i < end; ++i) names.pushBack(manifest.getMap(i).getString("f"));
        const JsonMap files = exchange({ServerApi::configFilesV2(names)}).getMap(0);
        for (std::size_t i = first; i < end; ++i) {
            const JsonMap entry = manifest.getMap(i);
            const std::string text = files.getMap(entry.getString("f")).getString("json");
            EXPECT_EQ(StringUtils::md5Hex(text), entry.getString("m")) << entry.getString("f");
            EXPECT_FALSE(JsonMap(text).isEmpty()) << entry.getString("f");
        }
    }
}

TEST_F(StandinServerTest, KeepsTheLastSaveAndAnswersTheGameState)
{
    // A new player keeps what it has: no server copy replaces it.
    const JsonMap newPlayer = exchange({ServerApi::getGameStatePB("")}).getMap(0);
    EXPECT_TRUE(newPlayer.getBoolOr("local_save_ok", false));
    EXPECT_TRUE(newPlayer.getString("saved_game_pbuf").empty());
    EXPECT_TRUE(exchange({ServerApi::getGameStatePB("localhash")}).getMap(0).getBoolOr("local_save_ok", false));

    const std::string text = base64Encode(StringUtils::compress("player bytes", 9));
    const std::string hash = StringUtils::md5Hex(std::string("player bytes"));
    EXPECT_TRUE(exchange({ServerApi::saveV3(text, "1.2.0", hash, JsonMap())}).getMap(0).getBoolOr("success", false));

    const JsonMap same = exchange({ServerApi::getGameStatePB(hash)}).getMap(0);
    EXPECT_TRUE(same.getBoolOr("local_save_ok", false));
    const JsonMap other = exchange({ServerApi::getGameStatePB("")}).getMap(0);
    EXPECT_FALSE(other.getBoolOr("local_save_ok", true));
    EXPECT_EQ(other.getString("saved_game_pbuf"), text);
    EXPECT_EQ(JsonMap(server->state()).getString("lastSaveHash"), hash);
}

TEST_F(StandinServerTest, SaveRepliesAskedForByTests)
{
    server->control(R"({"saveReplies": [{"mode": "saveLocked"}, {"mode": "throttled", "save_interval": 120},
        {"mode": "unknown_save_format"}, {"mode": "error", "errmsg": "db down"}, {"mode": "ok"}]})");
    const char* expected[] = {
        R"({"errmsg":"saveLocked","success":false})",
        R"({"errmsg":"throttled","save_interval":120,"success":false})",
        R"({"errmsg":"unknown_save_format","success":false})",
        R"({"errmsg":"db down","success":false})",
        R"({"success":true})",
    };
    const std::string text = base64Encode(StringUtils::compress("p", 9));
    for (const char* e : expected)
        EXPECT_EQ(exchange({ServerApi::saveV3(text, "1", "h", JsonMap())}).getMap(0).toJsonString(), e);
    EXPECT_EQ(JsonMap(server->state()).getNumberOr("saveCount", 0), 1);
}

TEST_F(StandinServerTest, ControlOnlyWithTheTokenItWasStartedWith)
{
    const std::string save = saveEnvelope("kept", "h1");
    std::string reply, digest;
    ASSERT_EQ(server->post(signedBody(save), reply, digest), 200);
    const std::string reset = R"({"reset": true})";
    const struct {
        std::vector<std::string> headers;
        int status;
    } cases[] = {
        {{}, 403},
        // What any web page may send: a plain-text form post, without the header.
        {{"Content-Type: text/plain"}, 403},
        {{"X-Control-Token: wrong"}, 403},
        {{"X-Control-Token: " + server->controlToken() + "x"}, 403},
        {{"X-Control-Token: " + server->controlToken().substr(1) + "x"}, 403},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(server->send("control", &reset, c.headers, reply), c.status) << reply;
        EXPECT_EQ(server->send("control/state", nullptr, c.headers, reply), c.status) << reply;
    }
    EXPECT_EQ(JsonMap(server->state()).getString("lastSave"), "kept");
    EXPECT_EQ(server->send("control", &reset, {"X-Control-Token: " + server->controlToken()}, reply), 200);
    EXPECT_EQ(JsonMap(server->state()).getString("lastSave"), "");

    TestSupport::StandinOptions options;
    options.controlToken = false;
    StandinServer closed(options);
    EXPECT_EQ(closed.send("control", &reset, {"X-Control-Token: "}, reply), 403);
    EXPECT_EQ(closed.send("control/state", nullptr, {}, reply), 403);
}

TEST_F(StandinServerTest, ValuesOfTheWrongKindAreRefusedAndTheServerKeepsRunning)
{
    const char* controls[] = {
        R"({"saveReplies": [1, 2]})",
        R"({"nextReplies": [1]})",
        R"({"saveReplies": {"mode": "ok"}})",
        R"({"saveReplies": [{"mode": 5}]})",
        R"({"reset": 1})",
    };
    const std::vector<std::string> token = {"X-Control-Token: " + server->controlToken()};
    std::string reply, digest;
    for (const char* body : controls) {
        const std::string text = body;
        EXPECT_EQ(server->send("control", &text, token, reply), 400) << body;
    }
    const char* calls[] = {
        R"({"data":[["getOrCreatePlayerId",{"type":5,"id":"x"}]]})",
        R"({"data":[["getOrCreatePlayerId",{"type":"device","id":[1]}]]})",
    };
    for (const char* call : calls) EXPECT_EQ(server->post(signedBody(call), reply, digest), 400) << call;
    // Nothing queued by the refused requests, and the server still answers.
    EXPECT_TRUE(exchange({ServerApi::saveV3(base64Encode(StringUtils::compress("p", 9)), "1", "h", JsonMap())})
                    .getMap(0)
                    .getBoolOr("success", false));
}

TEST(StandinServerFilesTest, AFailedWriteFailsTheSaveAndKeepsTheStoredOne)
{
    TestSupport::TempDir data;
    TestSupport::StandinOptions options;
    options.dataDir = data.path().string();
    options.fileSizeLimit = 4096;  // as a full disk: larger writes fail
    StandinServer server(options);
    std::string reply, digest;
    ASSERT_EQ(server.post(signedBody(saveEnvelope("first", "h1")), reply, digest), 200);
    EXPECT_NE(reply.find("\"success\":true"), std::string::npos) << reply;
    const auto stored = data.path() / "save.json";
    const std::string before = TestSupport::readFileText(stored);
    EXPECT_NE(before.find("first"), std::string::npos);

    std::mt19937 random(7);
    std::string big;
    for (int i = 0; i < 8000; ++i) big += "abcdefghijklmnopqrstuvwxyz"[random() % 26];
    EXPECT_EQ(server.post(signedBody(saveEnvelope(big, "h2")), reply, digest), 500) << reply;
    EXPECT_EQ(TestSupport::readFileText(stored), before);
    const JsonMap state(server.state());
    EXPECT_EQ(state.getString("lastSave"), "first");
    EXPECT_EQ(state.getNumberOr("saveCount", 0), 1);
    // No temporary file is left beside the save.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(data.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(StandinServerFilesTest, AnOutOfRangePortIsRefused)
{
    TestSupport::TempDir dir;
    const auto settings = dir.write("settings.json", "{}");
    for (const char* port : {"70000", "-1", "44x", ""}) {
        const std::string command = "'" + StandinServer::executable() + "' --settings '" + settings.string() +
                                    "' --port '" + port + "' 2>&1";
        FILE* child = ::popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, child)) output += buffer;
        const int status = ::pclose(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << port << ": " << output;
        EXPECT_NE(output.find("--port wants a whole number from 0 to 65535"), std::string::npos) << output;
    }
}

TEST(StandinServerFilesTest, IdleConnectionsAreClosed)
{
    TestSupport::StandinOptions options;
    options.idleTimeoutSeconds = 1;
    StandinServer server(options);
    const int idle = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(idle, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(idle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto started = std::chrono::steady_clock::now();
    // Others are served meanwhile.
    EXPECT_NE(server.state().find("saveCount"), std::string::npos);
    pollfd wait{idle, POLLIN, 0};
    ASSERT_EQ(::poll(&wait, 1, 10000), 1);
    char byte = 0;
    EXPECT_EQ(::recv(idle, &byte, 1, 0), 0);  // closed by the server
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(5));
    ::close(idle);
}

}  // namespace
}  // namespace Vrn
