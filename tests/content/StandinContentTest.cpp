// The stand-in server over the built default content: the manifest and its documents by bare
// name, the new player's save, saves kept per player, content packs and tracking.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Base64.h"
#include "common/StringUtils.h"
#include "common/UrlTemplate.h"
#include "support/FileText.h"
#include "support/StandinServer.h"

using namespace Vrn;
using TestSupport::StandinServer;
using json = nlohmann::json;

namespace {

const std::filesystem::path kContentDir = KESTRIN_CONTENT_DIR;

class StandinContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestSupport::StandinOptions options;
        options.contentDir = kContentDir.string();
        server = std::make_unique<StandinServer>(options);
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override { server->control(R"({"reset": true})"); }

    // One signed request of the calls for the player; the status, with the results in out.
    int call(const std::string& player, const json& calls, json& results)
    {
        const std::string text = json{{"player_id", player}, {"data", calls}}.dump();
        const std::string body = "request=" + StringUtils::urlEncode(text) + "&chksum=" +
                                 StringUtils::md5Hex(std::string(StandinServer::kSaltPrefix) + text + StandinServer::kSaltSuffix);
        std::string reply, digest;
        const int status = server->post(body, reply, digest);
        results = status == 200 ? json::parse(reply)["response"] : json::array();
        return status;
    }

    json result(const std::string& player, const json& oneCall)
    {
        json results;
        EXPECT_EQ(call(player, json::array({oneCall}), results), 200) << oneCall.dump();
        return results.empty() ? json::object() : results[0];
    }

    static inline std::unique_ptr<StandinServer> server;
};

json builtManifest()
{
    return json::parse(TestSupport::readFileText(kContentDir / "config" / "manifest.json"));
}

// A save text and its hash, encoded as the save manager encodes them.
std::pair<std::string, std::string> saveOf(const std::string& bytes)
{
    return {base64Encode(StringUtils::compress(bytes, 9)), StringUtils::md5Hex(bytes)};
}

TEST_F(StandinContentTest, ServesTheManifestAndEveryDocumentTenAtATime)
{
    const json built = builtManifest();
    const json config = result("p1", {"config", json::array({"t", "b"})});
    EXPECT_EQ(config["cks"], built["cks"]);
    EXPECT_EQ(config["config_tags"], built["config_tags"]);
    EXPECT_EQ(config["bson_types"], built["bson_types"]);

    const auto& entries = built["cks"];
    for (std::size_t first = 0; first < entries.size(); first += 10) {
        json names = json::array();
        for (std::size_t i = first; i < std::min(first + 10, entries.size()); ++i) names.push_back(entries[i]["f"]);
        const json files = result("p1", {"configFilesV2", names});
        for (std::size_t i = first; i < std::min(first + 10, entries.size()); ++i) {
            const json& entry = entries[i];
            const std::string name = entry["f"];
            ASSERT_TRUE(files.contains(name)) << name;
            if (entry["b"].empty()) {
                EXPECT_EQ(StringUtils::md5Hex(files[name]["json"].get<std::string>()), entry["m"]) << name;
            } else {
                const std::string type = built["bson_types"][entry["b"][2][0].get<int>()];
                EXPECT_EQ(StringUtils::md5Hex(base64Decode(files[name]["bson"][type].get<std::string>())), entry["m"]) << name;
            }
        }
    }

    json eleven = json::array();
    for (std::size_t i = 0; i < 11; ++i) eleven.push_back(entries[i]["f"]);
    json results;
    EXPECT_EQ(call("p1", json::array({json::array({"configFilesV2", eleven})}), results), 400);
}

TEST_F(StandinContentTest, RefusesNamesOutsideTheBuiltSet)
{
    for (const char* name : {"Unknown.json", "manifest.json", "../config/Level.json", "/etc/passwd", "config/Level.json", ""}) {
        json results;
        EXPECT_EQ(call("p1", json::array({json::array({"configFilesV2", json::array({"Level.json", name})})}), results), 404)
            << name;
    }
}

TEST_F(StandinContentTest, ANewPlayerGetsTheDefaultSaveAndEachPlayerKeepsItsOwn)
{
    const json newPlayer = json::parse(TestSupport::readFileText(kContentDir / "save" / "new_player.json"));
    const json fresh = result("p1", {"getGameStatePB", ""});
    EXPECT_EQ(fresh["saved_game_pbuf"], newPlayer["save"]);
    EXPECT_FALSE(fresh.contains("local_save_ok"));

    const auto [text, hash] = saveOf("player one");
    EXPECT_EQ(result("p1", {"saveV3", "p:" + text, "1", true, hash, json::object()})["success"], true);
    EXPECT_EQ(result("p1", {"getGameStatePB", hash})["local_save_ok"], true);
    const json stale = result("p1", {"getGameStatePB", "otherhash"});
    EXPECT_EQ(stale["local_save_ok"], false);
    EXPECT_EQ(stale["saved_game_pbuf"], text);
    EXPECT_EQ(result("p2", {"getGameStatePB", hash})["saved_game_pbuf"], newPlayer["save"]) << "another player's save is not shared";

    // A save whose hash is not that of its bytes is refused; the kept one stays.
    const std::string otherText = saveOf("player one, later").first;
    const json refused = result("p1", {"saveV3", "p:" + otherText, "1", true, hash, json::object()});
    EXPECT_EQ(refused["success"], false);
    EXPECT_EQ(refused["errmsg"], "hash_mismatch");
    EXPECT_EQ(result("p1", {"saveV3", "p:not base64!", "1", true, hash, json::object()})["success"], false);
    EXPECT_EQ(result("p1", {"getGameStatePB", hash})["local_save_ok"], true);
}

TEST_F(StandinContentTest, ContentPacksAndTracking)
{
    const json empty = result("p1", {"getContentPackRevisions"});
    EXPECT_EQ(empty["success"], true);
    EXPECT_EQ(empty["content_pack_revisions"], json::array());
    server->control(R"({"contentPacks": [{"filename": "pack1.json"}]})");
    EXPECT_EQ(result("p1", {"getContentPackRevisions"})["content_pack_revisions"], json::parse(R"([{"filename": "pack1.json"}])"));
    EXPECT_EQ(result("p1", {"track", "event", json::object()})["success"], true);
    const json id = result("", {"getOrCreatePlayerId", {{"type", "device"}, {"id", "d1"}}});
    EXPECT_EQ(id["success"], true);
    EXPECT_FALSE(id["player_id"].get<std::string>().empty());
}

}  // namespace

namespace {

TEST_F(StandinContentTest, ServesTheBundlesFilesByBareNameWithTheirMd5AsEntityTag)
{
    std::string reply;
    ASSERT_EQ(server->send("assets/hero_mesh.c3t", nullptr, {}, reply), 200);
    const std::string bytes = TestSupport::readFileText(kContentDir / "bundle" / "hero_mesh.c3t");
    EXPECT_EQ(reply, bytes);
    // A client holding the file's tag gets no body again; another tag gets the file.
    const std::string tag = "\"" + StringUtils::md5Hex(bytes) + "\"";
    EXPECT_EQ(server->send("assets/hero_mesh.c3t", nullptr, {"If-None-Match: " + tag}, reply), 304);
    EXPECT_EQ(server->send("assets/hero_mesh.c3t", nullptr, {"If-None-Match: \"0\""}, reply), 200);
    // Committed files are served from the same folder.
    EXPECT_EQ(server->send("assets/tvk_hud.json", nullptr, {}, reply), 200);
    for (const char* refused : {"assets/nothing.png", "assets/config", "assets/..%2Fconfig%2Fmanifest.json",
                                "assets/../config/manifest.json", "assets/.hidden", "assets/"})
        EXPECT_EQ(server->send(refused, nullptr, {}, reply), 404) << refused;
}

}  // namespace
