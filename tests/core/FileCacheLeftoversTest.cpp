// Temporary files that runs killed mid-write left in the cache folder are removed at start; those
// of a run still at work on the same folder are kept.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/FileCacheManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Vrn {
namespace {

TEST(FileCacheLeftoversTest, TemporaryFilesOfDeadRunsAreRemoved)
{
    TestSupport::LogCapture quiet;
    TestSupport::TempDir root;
    // A process id that surely ended: a child that has been waited for.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);

    const std::string usage = FileCacheManager::kUsageFileName;
    const auto dead = root.write("cache/." + usage + ".tmp" + std::to_string(child) + "-3", "cut");
    const auto live = root.write("cache/." + usage + ".tmp" + std::to_string(::getppid()) + "-0", "at work");
    const auto kept = root.write("cache/.hidden.tmpnotes", "not ours");
    root.write("bundle/shipped.json", "{}");
    FileCacheManager cache((root.path() / "bundle").string(), (root.path() / "cache").string());
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace Vrn
