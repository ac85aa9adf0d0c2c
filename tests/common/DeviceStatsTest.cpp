#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/DeviceStats.h"
#include "common/Hooks.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace Vrn;

TEST(DeviceStatsTest, MemoryFiguresArePlausible)
{
    const uint64_t before = DeviceStats::residentMemory();
    EXPECT_GT(before, 1u << 20);  // a running test binary holds more than a mebibyte
    // Touching 64 MiB grows the resident size by about as much.
    std::vector<char> block(64u << 20, 1);
    const uint64_t after = DeviceStats::residentMemory();
    EXPECT_GE(after, before + (48u << 20));
    EXPECT_GT(DeviceStats::physicalMemory(), after);
    EXPECT_GT(DeviceStats::freeMemory(), 0u);
    EXPECT_LE(DeviceStats::freeMemory(), DeviceStats::physicalMemory());
    EXPECT_EQ(block[12345], 1);
}

TEST(DeviceStatsTest, DiskFiguresComeFromTheHomeFileSystem)
{
    TestSupport::TempDir home;
    {
        TestSupport::ScopedEnv env("HOME", home.path().string());
        EXPECT_GT(DeviceStats::diskSize(), 0u);
        EXPECT_LE(DeviceStats::freeDiskSpace(), DeviceStats::diskSize());
    }
    TestSupport::ScopedEnv missing("HOME", (home.path() / "no-such-home").string());
    EXPECT_EQ(DeviceStats::diskSize(), 0u);
    EXPECT_EQ(DeviceStats::freeDiskSpace(), 0u);
}

TEST(DeviceStatsTest, FileCacheSizeComesFromTheRegisteredCache)
{
    auto& hooks = Hooks::registry();
    const auto saved = hooks.fileCacheSize;
    hooks.fileCacheSize = nullptr;
    EXPECT_EQ(DeviceStats::fileCacheSize(), 0u);
    hooks.fileCacheSize = [] { return int64_t{123456789}; };
    EXPECT_EQ(DeviceStats::fileCacheSize(), 123456789u);
    hooks.fileCacheSize = saved;
}
