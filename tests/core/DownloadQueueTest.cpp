#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DeviceScope.h"
#include "common/Lifetime.h"
#include "common/StringUtils.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "core/TransferLimit.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;
using Download::detail::Queue;

namespace {

TestSupport::LocalHttpServer& server()
{
    static TestSupport::LocalHttpServer s;
    Download::setContentUrlSource([] { return server().baseUrl(); });
    return s;
}

struct Owner : Lifetime {
    std::vector<Download::Result> results;
    std::vector<std::string> files;
    void done(const Download::Result& r)
    {
        results.push_back(r);
        files.push_back(*r.fileName);
    }
};

class DownloadQueueTest : public ::testing::Test {
protected:
    DownloadQueueTest() { std::filesystem::create_directories(root.path() / "cache"); }

    Download::Callback callback(Owner& owner) { return Download::Callback(&Owner::done, owner); }
    // Steps until the owner has n results (real transfers), with the clock moving as given.
    void runUntil(Owner& owner, std::size_t n)
    {
        for (int i = 0; i < 2000 && owner.results.size() < n; ++i) {
            now += advance;
            queue.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static std::string quotedMd5(const std::string& body) { return "\"" + StringUtils::md5Hex(body) + "\""; }

    TestSupport::LogCapture log;
    TestSupport::LocalHttpServer& http = server();
    TestSupport::DeviceScope device{"", "", 1};
    TestSupport::TempDir root;
    FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    ScopedFileCache scope{cache};
    int64_t now = 0;
    int64_t advance = 0;
    Queue queue;

    void SetUp() override { queue.setClock([this] { return now; }); }
};

TEST_F(DownloadQueueTest, FetchesChecksTheETagAndRegistersTheFile)
{
    http.set("good.json", {200, "{\"a\":1}", quotedMd5("{\"a\":1}"), 0});
    http.set("bad.json", {200, "body", "\"0123\"", 0});
    http.set("noetag.json", {200, "body", "", 0});
    Owner a, b;
    const int64_t first = queue.enqueue(AssetDescriptor("good.json", 2, 2), callback(a), 5);
    queue.enqueue(AssetDescriptor("good.json", 2, 2), callback(b), 5);
    queue.enqueue(AssetDescriptor("good.json", 2, 2), callback(a), 5);
    runUntil(a, 1);
    runUntil(b, 1);
    ASSERT_EQ(a.results.size(), 1u) << "one callback per owner and asset";
    ASSERT_EQ(b.results.size(), 1u);
    EXPECT_EQ(http.hits("good.json"), 1) << "one transfer for both owners";
    EXPECT_EQ(a.results[0].error, 0);
    EXPECT_EQ(a.results[0].httpStatus, 200);
    EXPECT_EQ(b.results[0].requestId, first + 1);
    std::string text;
    EXPECT_TRUE(cache.readFile(text, "good.json"));
    EXPECT_EQ(text, "{\"a\":1}");

    Owner c;
    queue.enqueue(AssetDescriptor("bad.json", 2, 2), callback(c), 5);
    queue.enqueue(AssetDescriptor("noetag.json", 2, 2), callback(c), 5);
    runUntil(c, 2);
    ASSERT_EQ(c.results.size(), 2u);
    for (const auto& r : c.results) EXPECT_EQ(r.error, 6) << r.url;
    EXPECT_EQ(http.hits("bad.json"), 1) << "an ETag mismatch is not retried";
    EXPECT_FALSE(cache.isCached("bad.json"));
    for (const auto& entry : std::filesystem::directory_iterator(root.path() / "cache"))
        EXPECT_EQ(entry.path().extension(), ".json") << "no temporary file is left";
}

TEST_F(DownloadQueueTest, CachedFilesAnswerWithoutATransfer)
{
    ASSERT_TRUE(cache.writeFile("x", "here.png"));
    Owner a;
    queue.enqueue(AssetDescriptor("here.png", 2, 2), callback(a), 5);
    queue.step();
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_EQ(a.results[0].error, 0);
    EXPECT_EQ(a.results[0].httpStatus, 200);
    EXPECT_EQ(http.hits("here.png"), 0);
}

TEST_F(DownloadQueueTest, NotFoundOnTheLastVariantFailsAtOnce)
{
    TestSupport::DeviceScope french("fr", "FR", 1);
    Owner a;
    queue.enqueue(AssetDescriptor("gone_localize.png", 2, 0), callback(a), 5);
    runUntil(a, 1);
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_EQ(a.results[0].error, 4);
    EXPECT_EQ(a.results[0].httpStatus, 404);
    EXPECT_EQ(a.results[0].toString(), "Download error: 'HTTP status error' - 404");
    EXPECT_EQ(Download::describeError(a.results[0]), a.results[0].toString());
    EXPECT_EQ(http.hits("gone_localize(fr_FR).png"), 1) << "each variant once";
    EXPECT_EQ(http.hits("gone_localize.png"), 1);
    EXPECT_TRUE(log.contains("Error 404 downloading gone_localize.png (gone_localize.png) from " + http.baseUrl() +
                             "gone_localize.png"));
    EXPECT_TRUE(log.contains("Missing localization for gone_localize.png in locale fr_FR"));
}

TEST_F(DownloadQueueTest, UnavailableIsRetriedFiveTimesHalfASecondApart)
{
    http.set("busy.json", {503, "", "", 0});
    Owner a;
    queue.enqueue(AssetDescriptor("busy.json", 2, 2), callback(a), 5);
    advance = 100'000'000;  // 0.1 s a step
    runUntil(a, 1);
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_EQ(a.results[0].error, 4);
    EXPECT_EQ(a.results[0].httpStatus, 503);
    EXPECT_EQ(http.hits("busy.json"), 6);
    EXPECT_GE(now, 5 * 500'000'000LL);
}

TEST_F(DownloadQueueTest, SlowRepliesDoNotHoldTheFrameAndCancelledOwnersHearNothing)
{
    http.set("slow.json", {200, "slow", quotedMd5("slow"), 300});
    Owner a, b;
    queue.enqueue(AssetDescriptor("slow.json", 2, 2), callback(a), 5);
    queue.enqueue(AssetDescriptor("slow.json", 2, 2), callback(b), 5);
    const auto start = std::chrono::steady_clock::now();
    queue.step();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    queue.cancelForOwner(&b);
    runUntil(a, 1);
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_TRUE(b.results.empty());
    EXPECT_TRUE(cache.isCached("slow.json"));
}

TEST_F(DownloadQueueTest, UnsafeNamesAndUrlsAreRefused)
{
    Owner a;
    EXPECT_GT(queue.enqueueUrl(http.baseUrl() + "x", "", callback(a), 5), 0);
    queue.enqueueUrl(http.baseUrl() + "x", "../escape", callback(a), 5);
    queue.enqueueUrl(http.baseUrl() + "x", "dir/file", callback(a), 5);
    queue.step();
    EXPECT_EQ(queue.inFlightCount(), 0u);
    queue.enqueueUrl("http://example.com/plain.json", "plain.json", callback(a), 5);
    advance = 500'000'000;
    runUntil(a, 1);
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_EQ(a.results[0].error, 5) << "plain http only to loopback hosts";
    for (const char* bad : {"a/b", "a\\b", "..", "x..y"}) EXPECT_FALSE(Download::isBareFileName(bad)) << bad;
    EXPECT_TRUE(Download::isBareFileName("hero@2x.png"));
}

}  // namespace

// A file past the size limit fails with a clear error whether its length is declared or not;
// nothing of it is kept.
TEST_F(DownloadQueueTest, FilesPastTheSizeLimitFail)
{
    TransferLimit::setMaxBytes(1000);
    const std::string big(1500, 'b');
    http.set("declared.json", {200, big, quotedMd5(big), 0});
    http.setRaw("undeclared.json",
                "HTTP/1.1 200 OK\r\nConnection: close\r\nETag: " + quotedMd5(big) + "\r\n\r\n" + big);
    http.set("fits.json", {200, big.substr(0, 1000), quotedMd5(big.substr(0, 1000)), 0});
    Owner a;
    for (const char* name : {"declared.json", "undeclared.json", "fits.json"})
        queue.enqueue(AssetDescriptor(name, 2, 2), callback(a), 5);
    advance = 100'000'000;
    runUntil(a, 3);
    TransferLimit::setMaxBytes(0);
    ASSERT_EQ(a.results.size(), 3u);
    for (std::size_t i = 0; i < a.results.size(); ++i) {
        const std::string& name = a.files[i];
        EXPECT_EQ(a.results[i].error, name == "fits.json" ? 0 : 1) << name;
        if (name == "fits.json") continue;
        EXPECT_EQ(a.results[i].toString(), "Download error: 'Invalid file size' - larger than the limit of 1000 bytes");
        EXPECT_FALSE(cache.isCached(name));
    }
    EXPECT_TRUE(log.contains("Download of " + http.baseUrl() +
                             "undeclared.json failed: The download is larger than the limit of 1000 bytes"));
    for (const auto& entry : std::filesystem::directory_iterator(root.path() / "cache"))
        EXPECT_EQ(entry.path().filename(), "fits.json") << "nothing of the large files is left";
}
