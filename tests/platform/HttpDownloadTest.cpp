// File downloads against a loopback server: one result per download with its code, the entity tag
// checked against the MD5 of the body, and nothing left beside the target but the target.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/CLog.h"
#include "common/StringUtils.h"
#include "linux/HttpDownload.h"
#include "linux/PlatformTransfers.h"
#include "support/FileText.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Vrn {
namespace {

namespace fs = std::filesystem;

struct Results : DownloadDelegate {
    std::vector<DownloadPlatformResult> received;
    void downloadComplete(const DownloadPlatformResult& result) override { received.push_back(result); }
};

std::string quotedMd5(const std::string& body, bool upperCase = false)
{
    std::string digest = StringUtils::md5Hex(body);
    if (upperCase)
        for (char& c : digest) c = char(std::toupper(static_cast<unsigned char>(c)));
    return "\"" + digest + "\"";
}

class HttpDownloadTest : public ::testing::Test {
protected:
    // Runs one download to its end; the result it reported.
    DownloadPlatformResult download(const std::string& path, const fs::path& target)
    {
        Results results;
        auto platform = PlatformUtils::makeHttpDownload();
        platform->startDownload(server.baseUrl() + path, target.string(), results);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (results.received.empty() && std::chrono::steady_clock::now() < deadline) {
            platform->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Exactly one result: nothing more arrives afterwards.
        for (int i = 0; i < 5; ++i) platform->poll();
        EXPECT_EQ(results.received.size(), 1u) << path;
        return results.received.empty() ? DownloadPlatformResult{} : results.received.front();
    }

    int entriesBesideTarget() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++n;
        return n;
    }

    TestSupport::LogCapture log;
    TestSupport::LocalHttpServer server;
    TestSupport::TempDir dir;
};

TEST_F(HttpDownloadTest, EachOutcomeReportsItsCodeAndLeavesNoTemporaryFile)
{
    const std::string body = "texture bytes";
    server.set("upper", {200, body, quotedMd5(body, true)});
    server.set("empty", {200, "", quotedMd5("")});
    server.set("noTag", {200, body, ""});
    server.set("wrongTag", {200, body, quotedMd5("other")});
    server.set("missing", {404, "not here", ""});
    struct Case {
        const char* path;
        int code;
        uint16_t status;
        const char* message;
        bool stored;
    };
    const Case cases[] = {
        {"upper", 0, 200, "", true},  // the tag is compared without letter case
        {"empty", 2, 0, "", false},
        {"noTag", 6, 0, "ETag is not available.", false},
        {"wrongTag", 6, 0, "ETag/MD5 mismatch.", false},
        {"missing", 4, 404, "", false},
    };
    const auto failedFiles = [] {
        int n = 0;
        for (const auto& [entry, count] : CLog::registry())
            if (entry.format == "File failed: %s %llu") n += count;
        return n;
    };
    const int failedBefore = failedFiles();
    for (const Case& c : cases) {
        const fs::path target = dir.path() / (std::string(c.path) + ".bin");
        const DownloadPlatformResult result = download(c.path, target);
        EXPECT_EQ(result.url, server.baseUrl() + c.path);
        EXPECT_EQ(result.error, c.code) << c.path;
        EXPECT_EQ(result.httpStatus, c.status) << c.path;
        EXPECT_EQ(result.message, c.message) << c.path;
        EXPECT_TRUE(result.detail.empty()) << c.path;
        EXPECT_EQ(fs::exists(target), c.stored) << c.path;
        if (c.stored) EXPECT_EQ(TestSupport::readFileText(target), body);
    }
    EXPECT_EQ(entriesBesideTarget(), 1);  // only the stored file
    EXPECT_EQ(failedFiles(), failedBefore + 3);  // the empty file and the two tag failures are content errors
}

TEST_F(HttpDownloadTest, AConnectionThatFailsReportsCodeFive)
{
    std::string url;
    {
        TestSupport::LocalHttpServer gone;
        url = gone.baseUrl();
    }
    Results results;
    auto platform = PlatformUtils::makeHttpDownload();
    const fs::path target = dir.path() / "file.bin";
    platform->startDownload(url + "file", target.string(), results);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (results.received.empty() && std::chrono::steady_clock::now() < deadline) platform->poll();
    ASSERT_EQ(results.received.size(), 1u);
    EXPECT_EQ(results.received[0].error, 5);
    EXPECT_FALSE(results.received[0].message.empty());
    EXPECT_EQ(entriesBesideTarget(), 0);
}

TEST_F(HttpDownloadTest, AnExistingTargetIsReplacedAndCountedOncePerDownload)
{
    const std::string body = "new content";
    server.set("file", {200, body, quotedMd5(body)});
    const fs::path target = dir.write("file.bin", "old content");
    const auto countOf = [&] {
        for (const auto& [entry, count] : CLog::registry())
            if (entry.format == "File: %s exists, overwriting" && entry.context1 == target.string()) return count;
        return 0;
    };
    const int before = countOf();
    EXPECT_EQ(download("file", target).error, 0);
    EXPECT_EQ(TestSupport::readFileText(target), body);
    EXPECT_EQ(countOf(), before + 1);
    EXPECT_EQ(download("file", target).error, 0);
    EXPECT_EQ(countOf(), before + 2);
    EXPECT_EQ(entriesBesideTarget(), 1);
}

TEST_F(HttpDownloadTest, ATargetThatCannotBeRemovedReportsCodeSeven)
{
    const std::string body = "content";
    server.set("file", {200, body, quotedMd5(body)});
    // A folder with something in it stands where the file should go.
    const fs::path target = dir.path() / "busy";
    dir.write("busy/inside", "x");
    const DownloadPlatformResult result = download("file", target);
    EXPECT_EQ(result.error, 7);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(entriesBesideTarget(), 1);
}

// Without registered transfers every download fails at once with code 5, and the log says why.
TEST_F(HttpDownloadTest, WithoutRegisteredTransfersDownloadsFailAndTheGapIsLogged)
{
    DownloadPlatform::setHttpFactory({});
    auto platform = DownloadPlatform::makeHttp();
    PlatformUtils::registerTransfers();
    Results results;
    platform->startDownload(server.baseUrl() + "file", (dir.path() / "file.bin").string(), results);
    platform->poll();
    platform->poll();
    ASSERT_EQ(results.received.size(), 1u);
    EXPECT_EQ(results.received[0].error, 5);
    EXPECT_TRUE(log.contains("no HTTP transfers are registered"));
    EXPECT_EQ(server.hits("file"), 0);
}

}  // namespace
}  // namespace Vrn
