// The web transport against a loopback server: the digest header, statuses other than 200,
// cancelled requests, leaving with transfers pending, replies past the size limit, and the URLs it
// refuses.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/MainThreadPump.h"
#include "core/TransferLimit.h"
#include "core/WebTransport.h"
#include "linux/PlatformTransfers.h"
#include "platform/linux/DirectorCaller.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace Vrn {
namespace {

using namespace std::chrono_literals;

struct Completion {
    int requestId;
    std::string body;
    bool success;
    int status;
    std::string digest;
};

struct Recorder : WebResponseDelegate {
    std::vector<Completion> completions;
    WebConnection takeConnection(int) override { return 0; }
    void webRequestComplete(int requestId, std::string, std::string digest, std::string body, bool success,
                            int status) override
    {
        completions.push_back({requestId, std::move(body), success, status, std::move(digest)});
    }
};

// Restores the default size limit after a test.
struct LimitScope {
    explicit LimitScope(uint64_t bytes) { TransferLimit::setMaxBytes(bytes); }
    ~LimitScope() { TransferLimit::setMaxBytes(0); }
};

}  // namespace

// One completion per request: a 200 reply with the digest header found whatever its letter case,
// a 200 reply without one (empty checksum), and a 500 (no body), all posted with their bodies.
TEST(WebTransportTest, RepliesCompleteOnceWithTheDigestOrTheFailingStatus)
{
    TestSupport::LocalHttpServer server;
    server.setRaw("digest", "HTTP/1.1 200 OK\r\nConnection: close\r\nX-QF-Digest: abc123\r\n"
                            "Content-Length: 4\r\n\r\nbody");
    server.set("plain", {200, "fine", ""});
    server.set("broken", {500, "server trace", ""});
    Recorder recorder;
    WebTransport::startWebRequest(server.baseUrl() + "digest", "one", &recorder, 0);
    WebTransport::startWebRequest(server.baseUrl() + "plain", "two", &recorder, 1);
    WebTransport::startWebRequest(server.baseUrl() + "broken", "three", &recorder, 2);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return recorder.completions.size() == 3; }));
    TestSupport::pumpFor(50);
    ASSERT_EQ(recorder.completions.size(), 3u);
    for (const Completion& c : recorder.completions) {
        if (c.requestId == 0) {
            EXPECT_TRUE(c.success);
            EXPECT_EQ(c.digest, "abc123");
            EXPECT_EQ(c.body, "body");
        } else if (c.requestId == 1) {
            EXPECT_TRUE(c.success);
            EXPECT_EQ(c.status, 200);
            EXPECT_EQ(c.digest, "");
        } else {
            EXPECT_FALSE(c.success);
            EXPECT_EQ(c.status, 500);
            EXPECT_EQ(c.body, "");
        }
    }
    EXPECT_EQ(server.bodies("digest"), std::vector<std::string>{"one"});

    const WebTransport::Reply reply = WebTransport::sendWebRequestSync(server.baseUrl() + "digest", "x");
    EXPECT_TRUE(reply.success);
    EXPECT_EQ(reply.digest, "abc123");
    EXPECT_EQ(reply.body, "body");
}

TEST(WebTransportTest, ACancelledRequestNeverCompletes)
{
    TestSupport::LocalHttpServer server;
    server.set("slow", {200, "late", "", 200});
    Recorder recorder;
    const WebConnection connection = WebTransport::startWebRequest(server.baseUrl() + "slow", "x", &recorder, 0);
    WebTransport::cancelWebRequest(connection);
    TestSupport::pumpFor(500);
    EXPECT_TRUE(recorder.completions.empty());
}

// Without a registered transport a request fails once, at once, and the log says why.
TEST(WebTransportTest, WithoutATransportRequestsFailAndTheGapIsLogged)
{
    TestSupport::LogCapture log;
    WebTransport::setTransport(nullptr);
    Recorder recorder;
    WebTransport::startWebRequest("https://game.example.invalid/api", "x", &recorder, 4);
    const WebConnection cancelled = WebTransport::startWebRequest("https://game.example.invalid/api", "x", &recorder, 5);
    WebTransport::cancelWebRequest(cancelled);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !recorder.completions.empty(); }));
    TestSupport::pumpFor(20);
    PlatformUtils::registerTransfers();
    ASSERT_EQ(recorder.completions.size(), 1u);
    EXPECT_EQ(recorder.completions[0].requestId, 4);
    EXPECT_FALSE(recorder.completions[0].success);
    EXPECT_EQ(recorder.completions[0].status, 0);
    EXPECT_TRUE(log.contains("no web transport is registered"));
}

// Replies are reported by the main run loop while it waits for the next frame, not left for the
// frame's queue drain: a reply that sends the next request (a batched download) gets both
// answers well inside one frame of two seconds. The queue then reports nothing a second time.
TEST(WebTransportTest, TheRunLoopReportsRepliesBetweenFrames)
{
    TestSupport::LocalHttpServer server;
    server.set("first", {200, "one", ""});
    server.set("second", {200, "two", ""});
    struct Chain : Recorder {
        std::string next;
        void webRequestComplete(int requestId, std::string url, std::string digest, std::string body, bool success,
                                int status) override
        {
            Recorder::webRequestComplete(requestId, url, digest, body, success, status);
            if (requestId == 0) WebTransport::startWebRequest(next, "x", this, 1);
        }
    } chain;
    chain.next = server.baseUrl() + "second";
    sg::SGDirectorCaller* caller = sg::SGDirectorCaller::sharedDirectorCaller();
    caller->setAnimationInterval(2.0);
    WebTransport::startWebRequest(server.baseUrl() + "first", "x", &chain, 0);
    int refreshes = 0;
    caller->runLoop([&] { return chain.completions.size() < 2 && ++refreshes < 3 * 120; });
    sg::SGDirectorCaller::destroy();
    ASSERT_EQ(chain.completions.size(), 2u);
    EXPECT_LT(refreshes, 120);
    EXPECT_EQ(chain.completions[1].body, "two");
    TestSupport::pumpFor(50);
    EXPECT_EQ(chain.completions.size(), 2u);
}

TEST(WebTransportTest, OnlyHttpsOrPlainHttpToLoopbackIsUsed)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://game.example.invalid/api", true},
        {"http://127.0.0.1:8490/api", true},
        {"http://127.1.2.3/api", true},
        {"http://localhost/api", true},
        {"http://[::1]:80/", true},
        {"http://game.example.invalid/api", false},
        {"http://127.0.0.1@game.example.invalid/", false},  // the host is the one after "@"
        {"http://127.0.0.1.example.invalid/", false},
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(WebTransport::isAllowedUrl(url), allowed) << url;
}

// Shutting down with transfers pending (no answer, a trickle) drops them at once and silently;
// cancelling them afterwards (their owners going) is harmless, and a later request works.
TEST(WebTransportTest, ShutdownDropsPendingTransfersAndJoinsTheWorker)
{
    TestSupport::LogCapture log;
    TestSupport::LocalHttpServer server;
    server.set("hang", {200, "{}", "", 600'000});
    server.set("trickle", {200, std::string(100, ' '), "", 0, 1, 500});
    server.set("ok", {200, "fine", "", 0});
    Recorder recorder;
    const WebConnection hang = WebTransport::startWebRequest(server.baseUrl() + "hang", "x", &recorder, 0);
    const WebConnection trickle = WebTransport::startWebRequest(server.baseUrl() + "trickle", "x", &recorder, 1);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return server.hits("hang") == 1 && server.hits("trickle") == 1; }));

    const auto start = std::chrono::steady_clock::now();
    WebTransport::shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(log.contains("Dropping 2 pending web requests"));
    // What the owners of the requests do when they go later: nothing happens.
    WebTransport::cancelWebRequest(hang);
    WebTransport::cancelWebRequest(trickle);
    WebTransport::shutdown();
    TestSupport::pumpFor(50);
    EXPECT_TRUE(recorder.completions.empty());

    WebTransport::startWebRequest(server.baseUrl() + "ok", "x", &recorder, 2);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !recorder.completions.empty(); }));
    EXPECT_EQ(recorder.completions[0].requestId, 2);
    EXPECT_TRUE(recorder.completions[0].success);
    EXPECT_EQ(recorder.completions[0].body, "fine");
}

// A reply past the limit fails with a clear error and no body, whether its length is declared
// (refused before the body comes) or not (cut at the limit); one at the limit passes. The
// synchronous path keeps the same limit.
TEST(WebTransportTest, RepliesPastTheSizeLimitFail)
{
    LimitScope limit(1000);
    TestSupport::LogCapture log;
    TestSupport::LocalHttpServer server;
    server.set("at", {200, std::string(1000, 'a'), "", 0});
    server.set("declared", {200, std::string(1001, 'd'), "", 0});
    server.setRaw("undeclared", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'u'));
    Recorder recorder;
    const char* paths[] = {"at", "declared", "undeclared"};
    for (int i = 0; i < 3; ++i) WebTransport::startWebRequest(server.baseUrl() + paths[i], "x", &recorder, i);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return recorder.completions.size() == 3; }));
    for (const Completion& c : recorder.completions) {
        const bool fits = c.requestId == 0;
        EXPECT_EQ(c.success, fits) << paths[c.requestId];
        EXPECT_EQ(c.body.size(), fits ? 1000u : 0u) << paths[c.requestId];
        if (!fits) {
            EXPECT_TRUE(log.contains("the reply is larger than the limit of 1000 bytes: " + server.baseUrl() +
                                     paths[c.requestId]))
                << paths[c.requestId];
        }
    }

    const WebTransport::Reply reply = WebTransport::sendWebRequestSync(server.baseUrl() + "undeclared", "x");
    EXPECT_FALSE(reply.success);
    EXPECT_TRUE(reply.body.empty());
    EXPECT_EQ(WebTransport::sendWebRequestSync(server.baseUrl() + "at", "x").body.size(), 1000u);
}

}  // namespace Vrn
