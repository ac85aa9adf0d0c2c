#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/DeviceStats.h"
#include "common/Hooks.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

// Sets HOME for the scope.
class HomeOverride {
public:
    explicit HomeOverride(const std::string& home)
    {
        if (const char* old = std::getenv("HOME")) m_old = old;
        setenv("HOME", home.c_str(), 1);
    }
    ~HomeOverride()
    {
        if (m_old) setenv("HOME", m_old->c_str(), 1);
        else unsetenv("HOME");
    }

private:
    std::optional<std::string> m_old;
};

}  // namespace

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
        HomeOverride env(home.path().string());
        EXPECT_GT(DeviceStats::diskSize(), 0u);
        EXPECT_LE(DeviceStats::freeDiskSpace(), DeviceStats::diskSize());
    }
    HomeOverride missing((home.path() / "no-such-home").string());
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
