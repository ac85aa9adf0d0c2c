// The run settings: defaults for a local run, salts generated once and kept private, values
// from the file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <stdexcept>

#include "linux/PlatformFunctions.h"
#include "linux/PlatformSettings.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace Vrn {
namespace {

bool onlyOf(const std::string& text, const std::string& alphabet)
{
    return text.find_first_not_of(alphabet) == std::string::npos;
}

TEST(PlatformSettingsTest, MissingSaltsAreGeneratedOnceAndKeptPrivate)
{
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv env("XDG_CONFIG_HOME", dir.path().string());
    const auto path = PlatformSettings::settingsPath();
    EXPECT_EQ(path, dir.path() / "kestrin" / "settings.json");

    const auto first = PlatformSettings::load();
    EXPECT_EQ(first.apiBaseUrl, PlatformSettings::kDefaultApiBaseUrl);
    EXPECT_EQ(first.requestSaltPrefix.size(), 41u);
    EXPECT_TRUE(onlyOf(first.requestSaltSuffix, "abcdefghijklmnopqrstuvwxyz0123456789"));
    EXPECT_EQ(first.aliasSaltSuffix.size(), 40u);
    EXPECT_TRUE(onlyOf(first.aliasSaltPrefix, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_NE(first.requestSaltPrefix, first.requestSaltSuffix);

    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto second = PlatformSettings::load();
    EXPECT_EQ(second.requestSaltPrefix, first.requestSaltPrefix);
    EXPECT_EQ(second.aliasSaltSuffix, first.aliasSaltSuffix);
}

TEST(PlatformSettingsTest, FileValuesWinAndBadFilesAreRefused)
{
    TestSupport::TempDir dir;
    const auto path = dir.write("settings.json", R"({"apiBaseUrl": "https://game.example.com/v1",
        "requestSaltPrefix": "p", "requestSaltSuffix": "s", "aliasSaltPrefix": "A", "aliasSaltSuffix": "B"})");
    const auto s = PlatformSettings::load(path);
    EXPECT_EQ(s.apiBaseUrl, "https://game.example.com/v1/");
    EXPECT_EQ(s.requestSaltPrefix, "p");
    EXPECT_EQ(s.aliasSaltSuffix, "B");
    EXPECT_EQ(s.maxTransferBytes, 0u);

    // The transfer limit: a positive whole number, else the built-in one (0).
    for (const auto& [value, expected] : std::vector<std::pair<std::string, uint64_t>>{
             {"1048576", 1048576}, {"-5", 0}, {"1.5", 0}, {"\"big\"", 0}}) {
        const auto limited = dir.write("limited.json", R"({"aliasSaltPrefix": "A", "aliasSaltSuffix": "B",
            "requestSaltPrefix": "p", "requestSaltSuffix": "s", "maxTransferBytes": )" + value + "}");
        EXPECT_EQ(PlatformSettings::load(limited).maxTransferBytes, expected) << value;
    }

    const auto bad = dir.write("bad.json", "[1, 2]");
    EXPECT_THROW(PlatformSettings::load(bad), std::runtime_error);
    std::ifstream in(bad);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[1, 2]");
}

// Pinning and the supported orientations are settings of the run: none pinned and landscape only
// for a local run.
TEST(PlatformSettingsTest, PinnedKeysAndOrientationsComeFromTheFile)
{
    TestSupport::TempDir dir;
    const char* salts = R"("requestSaltPrefix": "p", "requestSaltSuffix": "s", "aliasSaltPrefix": "A", "aliasSaltSuffix": "B")";
    const auto local = PlatformSettings::load(dir.write("local.json", std::string("{") + salts + "}"));
    EXPECT_EQ(local.pinnedHost, "");
    EXPECT_EQ(local.pinnedKeyHashes, "");
    EXPECT_EQ(local.supportedOrientations,
              (std::vector<std::string>{"UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"}));

    const auto deployed = PlatformSettings::load(dir.write("deployed.json", std::string("{") + salts + R"(,
        "pinnedHost": "game.example.com", "pinnedKeyHashes": "sha256//AAAA;sha256//BBBB",
        "supportedOrientations": ["UIInterfaceOrientationPortrait"]})"));
    EXPECT_EQ(deployed.pinnedHost, "game.example.com");
    EXPECT_EQ(deployed.pinnedKeyHashes, "sha256//AAAA;sha256//BBBB");
    PlatformSettings::applyToPlatform(deployed);
    EXPECT_TRUE(PlatformUtils::isOrientationSupported(1));
    EXPECT_FALSE(PlatformUtils::isOrientationSupported(3));
    PlatformSettings::applyToPlatform(local);
    EXPECT_FALSE(PlatformUtils::isOrientationSupported(1));
    EXPECT_TRUE(PlatformUtils::isOrientationSupported(3));
}

}  // namespace
}  // namespace Vrn
