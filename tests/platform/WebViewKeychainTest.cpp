#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/EngineServices.h"
#include "linux/PlatformEngineServices.h"
#include "linux/PlatformKeychain.h"
#include "linux/PlatformWebView.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace Vrn;
using TestSupport::ScopedEnv;

TEST(WebViewTest, RecordsTheAddressAndRunsTheClosedCallback)
{
    TestSupport::LogCapture log;
    int closed = 0;
    PlatformUtils::setWebViewClosedCallback([&] { ++closed; });
    PlatformUtils::showWebView("https://help.example.invalid/a");
    PlatformUtils::showWebView("https://help.example.invalid/b");  // replaces the open one
    EXPECT_TRUE(PlatformUtils::isWebViewOpen());
    EXPECT_EQ(PlatformUtils::webViewUrl(), "https://help.example.invalid/b");
    PlatformUtils::closeWebView();
    EXPECT_FALSE(PlatformUtils::isWebViewOpen());
    EXPECT_EQ(closed, 1);
    PlatformUtils::closeWebView();  // the callback runs even with no view open
    EXPECT_EQ(closed, 2);
    PlatformUtils::setWebViewClosedCallback(nullptr);
    PlatformUtils::closeWebView();
    EXPECT_EQ(closed, 2);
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
    PlatformUtils::setWebViewClosedCallback(nullptr);
    engineServices() = saved;
}

TEST(KeychainTest, PrivateFileUnderTheDataDirectory)
{
    TestSupport::TempDir dir;
    ScopedEnv xdg{"XDG_DATA_HOME", dir.path().string()};
    ScopedEnv defaults{"XDG_CONFIG_HOME", (dir.path() / "config").string()};  // where the copies go
    const auto file = dir.path() / "kestrin" / "keychain.json";
    EXPECT_EQ(PlatformUtils::keychainPath(), file);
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
