// The server API against the stand-in server: the request on the wire, reply checks, status
// 409, cancelling, the synchronous path and the save check; and the engine's call builders.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/Base64.h"
#include "common/Error.h"
#include "common/StringUtils.h"
#include "common/UrlTemplate.h"
#include "core/AliasStore.h"
#include "core/RunInfo.h"
#include "core/ServerApi.h"
#include "core/ServerClock.h"
#include "core/WebTransport.h"
#include "StandinFixture.h"

namespace Vrn {
namespace {

using TestSupport::StandinServer;

struct Reply {
    bool success = false;
    int status = -1;
    std::string response;
    uint64_t userData = 0;
    std::string url;
};

struct Receiver {
    std::vector<Reply> replies;
    bool throwOnReply = false;
    void onReply(WebRequestHandler* h)
    {
        replies.push_back({h->success, h->status, h->response, h->userData, h->url});
        if (throwOnReply) throw std::runtime_error("callback failed");
    }
    ActionWithParam<Receiver, WebRequestHandler*, void> action() { return {this, &Receiver::onReply}; }
};

// Splits a request body into its JSON text and checksum.
void splitBody(const std::string& body, std::string& json, std::string& checksum)
{
    ASSERT_EQ(body.rfind("request=", 0), 0u);
    const auto amp = body.find("&chksum=");
    ASSERT_NE(amp, std::string::npos);
    const std::string encoded = body.substr(8, amp - 8);
    checksum = body.substr(amp + 8);
    json.clear();
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%') {
            json += char(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            json += encoded[i];
        }
    }
}

std::string saveText(const std::string& bytes)
{
    return base64Encode(StringUtils::compress(bytes, 9));
}

class ServerApiTest : public TestSupport::StandinFixture {
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        Error::clearReentrancy();
        Error::setErrorHandler([this](const std::string& t, const std::string& m) { errors.emplace_back(t, m); });
    }
    void resetAfterTest() override
    {
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
        ServerApi::resetAttempts();
    }

    JsonMap state() { return JsonMap(server->state()); }

    std::vector<std::pair<std::string, std::string>> errors;
};

TEST_F(ServerApiTest, RequestBodyIsTheSignedPercentEncodedEnvelope)
{
    ServerApi api;
    JsonArray call;
    call.pushBack(std::string("echo"));
    call.pushBack(std::string("a b\x01z\x1b/\n"));
    std::string url, body, json, checksum;
    api.buildRequestBody({JsonArray(), call}, url, body);
    splitBody(body, json, checksum);

    EXPECT_EQ(url, server->baseUrl() + "api/");
    // Spaces as %20, lower-case hex, unreserved bytes untouched.
    EXPECT_NE(body.find("a%20b"), std::string::npos);
    EXPECT_EQ(body.find('+'), std::string::npos);
    EXPECT_EQ(body.find("%2F"), std::string::npos);
    // Control bytes left in the text become "*", a line feed stays an escape; the checksum covers
    // the replaced text.
    EXPECT_NE(json.find(R"(["echo","a b*z*\/\n"])"), std::string::npos) << json;
    EXPECT_EQ(checksum, StringUtils::md5Hex(std::string(StandinServer::kSaltPrefix) + json + StandinServer::kSaltSuffix));

    const JsonMap envelope(json);
    EXPECT_EQ(envelope.getString("device_id"), "device-0001");
    EXPECT_EQ(envelope.getString("player_id"), "");
    EXPECT_EQ(envelope.getString("appid"), "com.example.kestrin");
    EXPECT_EQ(envelope.getString("session"), ServerApi::getSession());
    EXPECT_EQ(envelope.getIntOr("level", -1), 0);
    EXPECT_EQ(envelope.getIntOr("num_attempts", -1), 0);
    EXPECT_EQ(envelope.getType("UtcTimeStamp"), JsonValueType::Null);
    const JsonArray data = envelope.getArray("data");
    ASSERT_EQ(data.getSize(), 2u);
    EXPECT_EQ(data.getArray(0).getSize(), 0u);
}

TEST_F(ServerApiTest, EnvelopeCarriesLevelAttemptsAndServerTime)
{
    TestSupport::ManualClock clock(100000);
    ServerApi::services().playerLevel = [] { return 7; };
    ServerApi::incrementAttempts();
    ServerClock::setServerTime(5000);
    clock.set(100030);
    ServerApi api;
    std::string url, body, json, checksum;
    api.buildRequestBody({}, url, body);
    splitBody(body, json, checksum);
    const JsonMap envelope(json);
    EXPECT_EQ(envelope.getIntOr("level", -1), 7);
    EXPECT_EQ(envelope.getIntOr("num_attempts", -1), 1);
    EXPECT_EQ(envelope.getNumberOr("UtcTimeStamp", 0), 5030);
    EXPECT_EQ(envelope.getArray("data").getSize(), 0u);
}

TEST_F(ServerApiTest, ClientTimestampOverrideOnlyWithinTenSeconds)
{
    TestSupport::ManualClock clock(200000);
    struct Case {
        int64_t offset;
        int64_t expected;
    };
    for (const Case c : {Case{9, 200009}, Case{-9, 199991}, Case{10, 200000}, Case{-10, 200000}, Case{0, 200000}}) {
        ServerApi api;
        api.setClientTimestamp(c.offset ? 200000 + c.offset : 0);
        std::string url, body, json, checksum;
        api.buildRequestBody({}, url, body);
        splitBody(body, json, checksum);
        EXPECT_EQ(JsonMap(json).getNumberOr("client_timestamp", 0), c.expected) << "offset " << c.offset;
    }
}

TEST_F(ServerApiTest, SessionIsAnMd5StableUntilRenewed)
{
    const std::string first = ServerApi::getSession();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ServerApi::getSession(), first);
    ServerApi::renewSession();
    EXPECT_NE(ServerApi::getSession(), first);
}

TEST_F(ServerApiTest, RepliesReachTheCallbackWithOneResultPerCall)
{
    ServerApi api;
    Receiver receiver;
    api.addCall(ServerApi::login());  // nobody logged in: an empty call that keeps its place
    api.addCall(ServerApi::config());
    api.addCall(ServerApi::getTransactionSummary());
    const auto action = receiver.action();
    const int first = api.send(&action, 42);
    EXPECT_EQ(api.pendingCallCount(), 0u);
    api.addCall(ServerApi::logout());
    const int second = api.send(nullptr, 0);
    EXPECT_EQ(second, first + 1);

    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !receiver.replies.empty() && api.pendingRequestCount() == 0; }));
    ASSERT_EQ(receiver.replies.size(), 1u);
    const Reply& r = receiver.replies[0];
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.userData, 42u);
    EXPECT_EQ(r.url, server->baseUrl() + "api/");
    const JsonArray results = JsonMap(r.response).getArray("response");
    ASSERT_EQ(results.getSize(), 3u);
    EXPECT_FALSE(results.getMap(1).getArray("cks").isEmpty());

    // The two requests may reach the server in either order.
    std::vector<std::string> calls = state().getArray("calls").getStrings();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"", "config", "getTransactionSummary", "logout"}));
}

TEST_F(ServerApiTest, FailedRepliesGiveNoBodyAndTheirModalsAreIgnored)
{
    std::vector<JsonArray> queued;
    int shown = 0;
    ServerApi::services().queueServerModal = [&](const JsonArray& modal) { queued.push_back(modal); };
    ServerApi::services().showServerModals = [&] { ++shown; };
    struct Case {
        const char* next;
        bool success;
        int status;
        std::size_t modals;
    };
    const Case cases[] = {
        {R"({"serverModals": [["m1", "warn", "x", 3]]})", true, 200, 1},
        {R"({"serverModals": [["m1", "stop"]], "badDigest": true})", false, 200, 0},
        {R"({"status": 500})", false, 500, 0},
    };
    for (const Case& c : cases) {
        queued.clear();
        server->control(std::string(R"({"nextReplies": [)") + c.next + "]}");
        ServerApi api;
        Receiver receiver;
        api.addCall(ServerApi::getTransactionSummary());
        const auto action = receiver.action();
        api.send(&action, 0);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !receiver.replies.empty(); })) << c.next;
        const Reply& r = receiver.replies[0];
        EXPECT_EQ(r.success, c.success) << c.next;
        EXPECT_EQ(r.status, c.status) << c.next;
        EXPECT_EQ(r.response.empty(), !c.success) << c.next;
        EXPECT_EQ(queued.size(), c.modals) << c.next;
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(ServerApiTest, StatusConflictGoesToTheGameNotTheSender)
{
    server->control(R"({"saveReplies": [{"mode": "conflict"}]})");
    ServerApi api;
    Receiver receiver;
    api.addCall(ServerApi::saveV3(saveText("player"), "1.2.0", StringUtils::md5Hex("player"), JsonMap()));
    const auto action = receiver.action();
    api.send(&action, 0);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return api.pendingRequestCount() == 0; }));
    TestSupport::pumpFor(50);
    EXPECT_TRUE(receiver.replies.empty());
    EXPECT_EQ(game->saveConflicts, 1);
}

TEST_F(ServerApiTest, StopModalAfterConfigurationSuppressesTheCallback)
{
    ServerApi::services().hasStopModal = [] { return true; };
    bool configReady = false;
    ServerApi::services().configReadyPassed = [&] { return configReady; };
    for (bool ready : {false, true}) {
        configReady = ready;
        ServerApi api;
        Receiver receiver;
        const auto action = receiver.action();
        api.send(&action, 0);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return api.pendingRequestCount() == 0; }));
        EXPECT_EQ(receiver.replies.size(), ready ? 0u : 1u);
    }
}

TEST_F(ServerApiTest, CancelledRequestsNeverCallBack)
{
    ServerApi api;
    Receiver receiver;
    const auto action = receiver.action();
    const int first = api.send(&action, 1);
    api.send(&action, 2);
    api.cancel(first);
    EXPECT_EQ(api.pendingRequestCount(), 1u);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return receiver.replies.size() == 1; }));
    EXPECT_EQ(receiver.replies[0].userData, 2u);

    api.addCall(ServerApi::logout());
    api.send(&action, 3);
    api.cancelAll();
    EXPECT_EQ(api.pendingRequestCount(), 0u);
    EXPECT_EQ(api.pendingCallCount(), 0u);
    TestSupport::pumpFor(100);
    EXPECT_EQ(receiver.replies.size(), 1u);
}

TEST_F(ServerApiTest, CallbackExceptionIsReportedAndHandlingGoesOn)
{
    ServerApi api;
    Receiver receiver;
    receiver.throwOnReply = true;
    const auto action = receiver.action();
    api.send(&action, 0);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0].first, "Response Error");
    EXPECT_EQ(errors[0].second, "callback failed");
    EXPECT_EQ(api.pendingRequestCount(), 0u);
}

TEST_F(ServerApiTest, SynchronousSendChecksStatusAndDigest)
{
    struct Case {
        const char* control;
        bool ok;
        int conflicts;
    };
    const Case cases[] = {
        {R"({})", true, 0},
        {R"({"nextReplies": [{"badDigest": true}]})", false, 0},
        {R"({"nextReplies": [{"status": 503}]})", false, 0},
        {R"({"saveReplies": [{"mode": "conflict"}]})", false, 1},
    };
    for (const Case& c : cases) {
        game->saveConflicts = 0;
        server->control(c.control);
        ServerApi api;
        api.addCall(ServerApi::saveV3(saveText("bytes"), "1.2.0", StringUtils::md5Hex("bytes"), JsonMap()));
        api.addCall(ServerApi::logout());
        JsonArray response;
        int status = 0;
        EXPECT_EQ(api.sendSync(response, status), c.ok) << c.control;
        EXPECT_EQ(response.getSize(), c.ok ? 2u : 0u) << c.control;
        EXPECT_EQ(game->saveConflicts, c.conflicts) << c.control;
        EXPECT_EQ(api.pendingCallCount(), 0u);
    }
    // The server kept the saves whose replies the client refused; the conflict it did not keep.
    EXPECT_EQ(state().getNumberOr("saveCount", 0), 3);
}

TEST_F(ServerApiTest, InvalidSaveIsRefusedAndDropsItsBatch)
{
    struct Case {
        JsonArray call;
        const char* message;
    };
    JsonArray noPrefix;
    noPrefix.pushBack(std::string("saveV3"));
    noPrefix.pushBack(std::string("AAAA"));
    const Case cases[] = {
        {noPrefix, "Failed to validate protobuf: malformed request."},
        {ServerApi::saveV3("not-a-save", "1.2.0", "", JsonMap()), "Failed to validate protobuf: "},
    };
    for (const Case& c : cases) {
        ServerApi api;
        Receiver receiver;
        api.addCall(ServerApi::logout());
        api.addCall(c.call);
        const auto action = receiver.action();
        try {
            api.send(&action, 0);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_EQ(api.pendingCallCount(), 0u);
        // The channel still works afterwards.
        api.addCall(ServerApi::getTransactionSummary());
        api.send(&action, 7);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !receiver.replies.empty(); }));
        EXPECT_TRUE(receiver.replies[0].success);
        EXPECT_EQ(JsonMap(receiver.replies[0].response).getArray("response").getSize(), 1u);
    }
    EXPECT_EQ(state().getArray("calls").getSize(), 2u);
}

TEST_F(ServerApiTest, OnlyHttpsOrLoopbackHttpIsUsed)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case c : {Case{"https://game.example.com/api/", true}, Case{"http://127.0.0.1:8490/api/", true},
                         Case{"http://localhost/api/", true}, Case{"http://[::1]:80/api/", true},
                         Case{"http://game.example.com/api/", false}, Case{"http://127.0.0.1.example.com/", false},
                         Case{"ftp://127.0.0.1/", false}, Case{"not a url", false}})
        EXPECT_EQ(WebTransport::isAllowedUrl(c.url), c.allowed) << c.url;

    ServerApi api("http://game.example.invalid/api/");
    Receiver receiver;
    const auto action = receiver.action();
    api.send(&action, 0);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !receiver.replies.empty(); }));
    EXPECT_FALSE(receiver.replies[0].success);
    EXPECT_EQ(receiver.replies[0].status, 0);
}

TEST_F(ServerApiTest, CallBuilders)
{
    const JsonArray save = ServerApi::saveV3("TEXT", "1.2.0", "hash", JsonMap(R"({"k": 1})"));
    EXPECT_EQ(save.toJsonString(), R"(["saveV3","p:TEXT","1.2.0",true,"hash",{"k":1}])");
    EXPECT_EQ(ServerApi::saveDeviceToken("tok", "prod").toJsonString(), R"(["saveDeviceToken","tok","prod",0])");
    EXPECT_EQ(ServerApi::getGameStatePB("h").toJsonString(), R"(["getGameStatePB","h"])");
    EXPECT_EQ(ServerApi::configFilesV2(JsonArray(R"(["a.json","b.json"])")).toJsonString(),
              R"(["configFilesV2",["a.json","b.json"]])");
    EXPECT_EQ(ServerApi::getOrCreatePlayerId("", "id").toJsonString(), R"(["getOrCreatePlayerId",{"type":"","id":"id"}])");
    EXPECT_THROW(ServerApi::getOrCreatePlayerId("device", ""), std::runtime_error);
    EXPECT_EQ(ServerApi::login().getSize(), 0u);
    EXPECT_THROW(ServerApi::linkAlias("gamecenter", "g", JsonArray()), std::runtime_error);
    EXPECT_THROW(ServerApi::unlinkAlias("gamecenter", "g", "device", "d"), std::runtime_error);

    defaults.set("preferredLocale", "fr_FR");
    const JsonArray config = ServerApi::config();
    EXPECT_EQ(config.getString(0), "config");
    EXPECT_EQ(config.getMap(1).getString("preferred"), "fr_FR");
    EXPECT_EQ(config.getArray(2).getSize(), 0u);
}

}  // namespace
}  // namespace Vrn
