#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/StringUtils.h"
#include "core/EngineServices.h"
#include "linux/PlatformEngineServices.h"
#include "linux/KeychainStorage.h"
#include "linux/PlatformKeychain.h"
#include "linux/PlatformLinks.h"
#include "linux/PlatformUtils.h"
#include "linux/PlatformWebView.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace Vrn;
using TestSupport::ScopedEnv;

TEST(WebViewTest, ASecondPageClosesTheFirstAndEveryClosingRunsTheCallback)
{
    TestSupport::LogCapture log;
    int closed = 0;
    PlatformUtils::setWebViewClosedAction([&] { ++closed; });
    PlatformUtils::openWebView("https://help.example.invalid/a");
    EXPECT_EQ(closed, 0);
    PlatformUtils::openWebView("https://help.example.invalid/b");  // closes the open one first
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(PlatformUtils::isWebViewOpen());
    EXPECT_EQ(PlatformUtils::webViewUrl(), "https://help.example.invalid/b");
    PlatformUtils::closeWebView();
    EXPECT_FALSE(PlatformUtils::isWebViewOpen());
    EXPECT_EQ(closed, 2);
    PlatformUtils::closeWebView();  // the callback runs even with no view open
    EXPECT_EQ(closed, 3);
    PlatformUtils::setWebViewClosedAction(nullptr);
    PlatformUtils::closeWebView();
    EXPECT_EQ(closed, 3);
}

TEST(WebViewTest, AMailLinkInThePageOpensOutsideAndLeavesThePage)
{
    std::vector<std::string> opened;
    PlatformUtils::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    PlatformUtils::openWebView("https://help.example.invalid/a");
    EXPECT_FALSE(PlatformUtils::webViewShouldLoad("mailto:help@example.invalid"));
    EXPECT_EQ(PlatformUtils::webViewUrl(), "https://help.example.invalid/a");
    EXPECT_TRUE(PlatformUtils::webViewShouldLoad("https://help.example.invalid/next"));
    EXPECT_EQ(PlatformUtils::webViewUrl(), "https://help.example.invalid/next");
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@example.invalid"});
    PlatformUtils::closeWebView();
    PlatformUtils::setUrlOpener(nullptr);
    PlatformUtils::clearOpenedUrls();
}

TEST(WebViewTest, EngineServicesReachTheWebView)
{
    TestSupport::LogCapture log;
    const EngineServices saved = engineServices();
    PlatformUtils::registerEngineServices();
    bool closed = false;
    engineServices().setWebViewClosedCallback([&] { closed = true; });
    engineServices().showWebView("https://help.example.invalid/");
    EXPECT_EQ(PlatformUtils::webViewUrl(), "https://help.example.invalid/");
    PlatformUtils::closeWebView();
    EXPECT_TRUE(closed);
    PlatformUtils::setWebViewClosedAction(nullptr);
    engineServices() = saved;
}

TEST(KeychainTest, PrivateFileUnderTheDataDirectory)
{
    TestSupport::TempDir dir;
    ScopedEnv xdg{"XDG_DATA_HOME", dir.path().string()};
    ScopedEnv defaults{"XDG_CONFIG_HOME", (dir.path() / "config").string()};  // where the copies go
    const auto file = dir.path() / "kestrin" / "keychain.json";
    EXPECT_EQ(KeychainStorage::keychainPath(), file);
    EXPECT_EQ(PlatformUtils::getKeychainString("device_id"), "");
    PlatformUtils::setKeychainString("device_id", "abc-123");
    PlatformUtils::setKeychainString("coppaSaltId", "s\"alt");
    EXPECT_EQ(PlatformUtils::getKeychainString("device_id"), "abc-123");
    EXPECT_EQ(PlatformUtils::getKeychainString("coppaSaltId"), "s\"alt");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// A home of its own for the keychain file and the user defaults.
class KeychainStorageTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir;
    ScopedEnv data{"XDG_DATA_HOME", (dir.path() / "data").string()};
    ScopedEnv config{"XDG_CONFIG_HOME", (dir.path() / "config").string()};
    TestSupport::LogCapture log;
};

TEST_F(KeychainStorageTest, ValuesLiveUnderTheDerivedKeyAndNeverInTheUserDefaults)
{
    // Without a game the bundle identifier is empty: the key is the MD5 of the key alone.
    EXPECT_EQ(PlatformUtils::derivedKeychainKey("coppaSaltId"), StringUtils::md5Hex("coppaSaltId"));
    PlatformUtils::setKeychainString("coppaSaltId", "first");
    PlatformUtils::setKeychainString("coppaSaltId", "second");  // replaces
    EXPECT_EQ(PlatformUtils::getKeychainString("coppaSaltId"), "second");
    EXPECT_EQ(KeychainStorage::stringForKey(StringUtils::md5Hex("coppaSaltId")), "second");
    EXPECT_EQ(KeychainStorage::stringForKey("coppaSaltId"), "");
    EXPECT_EQ(PlatformUtils::getUserDefaultString(StringUtils::md5Hex("coppaSaltId"), "none"), "none");
}

TEST_F(KeychainStorageTest, AValueFoundOnlyInTheUserDefaultsMovesIntoTheKeychain)
{
    PlatformUtils::setUserDefaultString("openId", "from-defaults");
    PlatformUtils::setUserDefaultString("muteMusic", "1");
    const KeychainStorage::Lookup found = KeychainStorage::lookup("openId");
    EXPECT_EQ(found.value, "from-defaults");
    EXPECT_EQ(found.source, KeychainStorage::Lookup::MovedFromDefaults);
    EXPECT_EQ(PlatformUtils::getUserDefaultString("openId", "gone"), "gone");
    EXPECT_EQ(PlatformUtils::getUserDefaultString("muteMusic", ""), "1");  // other values stay
    EXPECT_EQ(KeychainStorage::lookup("openId").source, KeychainStorage::Lookup::Keychain);

    // A value an earlier version kept under the plain key reaches the derived one.
    PlatformUtils::setUserDefaultString("coppaSaltId", "old-salt");
    EXPECT_EQ(PlatformUtils::getKeychainString("coppaSaltId"), "old-salt");
    EXPECT_EQ(KeychainStorage::stringForKey(PlatformUtils::derivedKeychainKey("coppaSaltId")), "old-salt");
    EXPECT_EQ(PlatformUtils::getUserDefaultString("coppaSaltId", "gone"), "gone");
}

TEST_F(KeychainStorageTest, TheSaveGameIdIsMadeOnceAndTheZeroIdCountsAsAbsent)
{
    const std::string id = KeychainStorage::saveGameId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(KeychainStorage::saveGameId(), id);
    EXPECT_EQ(KeychainStorage::stringForKey("openId"), id);

    KeychainStorage::setString(KeychainStorage::kZeroId, "saveGameId");
    const std::string fresh = KeychainStorage::saveGameId();
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_NE(fresh, KeychainStorage::kZeroId);
    EXPECT_EQ(KeychainStorage::saveGameId(), fresh);

    // The identifier earlier versions kept under "device_id" stays the device's.
    KeychainStorage::removeKey("saveGameId");
    KeychainStorage::setString("earlier-id", "device_id");
    EXPECT_EQ(KeychainStorage::saveGameId(), "earlier-id");
    EXPECT_EQ(KeychainStorage::stringForKey("saveGameId"), "earlier-id");
}
