// The stand-in server as the engine's tests rely on it: checksums over the text as received,
// the configuration manifest and documents, the save it keeps and the save replies tests ask for.

#include <gtest/gtest.h>

#include <memory>

#include "common/Base64.h"
#include "common/Error.h"
#include "common/StringUtils.h"
#include "common/UrlTemplate.h"
#include "core/RunInfo.h"
#include "core/ServerApi.h"
#include "StandinFixture.h"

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
    JsonArray names;
    for (std::size_t i = 0; i < manifest.getSize(); ++i) names.pushBack(manifest.getMap(i).getString("f"));
    const JsonMap files = exchange({ServerApi::configFilesV2(names)}).getMap(0);
    for (std::size_t i = 0; i < manifest.getSize(); ++i) {
        const JsonMap entry = manifest.getMap(i);
        const std::string text = files.getMap(entry.getString("f")).getString("json");
        EXPECT_EQ(StringUtils::md5Hex(text), entry.getString("m")) << entry.getString("f");
        EXPECT_FALSE(JsonMap(text).isEmpty()) << entry.getString("f");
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

}  // namespace
}  // namespace Vrn
