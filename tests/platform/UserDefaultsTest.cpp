#include <gtest/gtest.h>

#include <filesystem>

#include "common/Hooks.h"
#include "core/UserDefaults.h"
#include "common/JsonMap.h"
#include "linux/KeychainStorage.h"
#include "linux/PlatformKeychain.h"
#include "linux/PlatformUtils.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace Vrn;
using TestSupport::ScopedEnv;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir;
    ScopedEnv xdg{"XDG_CONFIG_HOME", dir.path().string()};
    std::filesystem::path file = dir.path() / "kestrin" / "userdefaults.json";
};

}  // namespace

TEST_F(UserDefaultsTest, ValuesPersistInTheConfigDirectory)
{
    EXPECT_EQ(PlatformUtils::userDefaultsPath(), file);
    EXPECT_EQ(PlatformUtils::getUserDefaultString("sentryDSN", "none"), "none");
    EXPECT_EQ(PlatformUtils::getUserDefaultInt("sentryReportRate", 100), 100);
    EXPECT_TRUE(PlatformUtils::getUserDefaultBool("sentryProdCfg", true));
    EXPECT_FALSE(std::filesystem::exists(file));  // reading writes nothing

    PlatformUtils::setUserDefaultString("sentryDSN", "https://key@host/1");
    PlatformUtils::setUserDefaultInt("sentryReportRate", 0);
    PlatformUtils::setUserDefaultBool("sentryProdCfg", false);
    PlatformUtils::setUserDefaultInt("sentryReportRate", 25);  // overwrites

    EXPECT_EQ(PlatformUtils::getUserDefaultString("sentryDSN", ""), "https://key@host/1");
    EXPECT_EQ(PlatformUtils::getUserDefaultInt("sentryReportRate", 100), 25);
    EXPECT_FALSE(PlatformUtils::getUserDefaultBool("sentryProdCfg", true));
    const std::string text = TestSupport::readFileText(file);
    EXPECT_NE(text.find("\"sentryReportRate\": 25"), std::string::npos) << text;
    // Only the store itself is left in the folder: temporary files were renamed over it.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(UserDefaultsTest, ValuesOfAnotherKindConvertOrGiveTheDefault)
{
    dir.write("kestrin/userdefaults.json",
              R"({"text": "42", "word": "many", "flag": true, "num": 7, "big": 99999999999, "real": 2.9})");
    const struct {
        const char* key;
        int expected;
    } ints[] = {{"text", 42}, {"word", -1}, {"flag", 1}, {"num", 7}, {"big", -1}, {"real", 2}, {"absent", -1}};
    for (const auto& c : ints) EXPECT_EQ(PlatformUtils::getUserDefaultInt(c.key, -1), c.expected) << c.key;
    EXPECT_EQ(PlatformUtils::getUserDefaultString("num", ""), "7");
    EXPECT_EQ(PlatformUtils::getUserDefaultString("flag", "d"), "d");
    EXPECT_TRUE(PlatformUtils::getUserDefaultBool("num", false));
    EXPECT_FALSE(PlatformUtils::getUserDefaultBool("text", false));
}

TEST_F(UserDefaultsTest, ADamagedStoreIsKeptAsideNotOverwritten)
{
    dir.write("kestrin/userdefaults.json", "{ not json");
    TestSupport::LogCapture log;
    EXPECT_EQ(PlatformUtils::getUserDefaultInt("sentryReportRate", 100), 100);
    EXPECT_TRUE(log.contains("damaged"));
    EXPECT_EQ(TestSupport::readFileText(file.string() + ".corrupt"), "{ not json");
    PlatformUtils::setUserDefaultInt("sentryReportRate", 5);
    EXPECT_EQ(PlatformUtils::getUserDefaultInt("sentryReportRate", 100), 5);
}

TEST(UserDefaultsPathTest, FallsBackToDotConfigUnderHome)
{
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(PlatformUtils::userDefaultsPath(), "/home/someone/.config/kestrin/userdefaults.json");
    }
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");  // not absolute: ignored
    EXPECT_EQ(PlatformUtils::userDefaultsPath(), "/home/someone/.config/kestrin/userdefaults.json");
}

TEST_F(UserDefaultsTest, AnUnwritableFolderLosesNothingAndFailsLoudly)
{
    dir.write("kestrin", "a file where the folder should be");
    TestSupport::LogCapture log;
    PlatformUtils::setUserDefaultInt("sentryReportRate", 5);
    EXPECT_TRUE(log.contains("cannot write user defaults"));
    EXPECT_EQ(PlatformUtils::getUserDefaultInt("sentryReportRate", 100), 100);
}

TEST_F(UserDefaultsTest, EngineReadsWhatThePlatformStoredOfEveryKind)
{
    const auto saved = Hooks::registry();
    PlatformUtils::registerFoundationHooks();
    UserDefaults::setBool("numFlagged", true);
    UserDefaults::setInt("numFailedRuns", 2);
    EXPECT_TRUE(UserDefaults::getBool("numFlagged", false));
    EXPECT_EQ(UserDefaults::getInt("numFailedRuns", 0), 2);
    EXPECT_FALSE(UserDefaults::getBool("missing", false));
    EXPECT_EQ(UserDefaults::getInt("missing", 7), 7);
    Hooks::registry() = saved;
}

TEST(DeviceInfoTest, DescribesThisDeviceWithAnIdKeptInTheKeychain)
{
    TestSupport::TempDir dir;
    ScopedEnv data{"XDG_DATA_HOME", dir.path().string()};
    ScopedEnv lang{"LC_ALL", "fr_CA.UTF-8"};
    const JsonMap device = PlatformUtils::getDeviceInfo(true);
    const std::string id = device.getString("device_id");
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(KeychainStorage::stringForKey("saveGameId"), id);
    EXPECT_EQ(PlatformUtils::getDeviceInfo(false).getString("device_id"), id);  // kept, not read again
    EXPECT_EQ(device.getString("os_type"), "Linux");
    EXPECT_FALSE(device.getString("os_version").empty());
    EXPECT_FALSE(device.getString("device_model").empty());
    EXPECT_EQ(device.getString("locale"), "fr_CA");
    EXPECT_EQ(device.getString("language"), "fr");
    EXPECT_EQ(device.getType("timezone_gmt_offset"), JsonValueType::Integer);
    EXPECT_FALSE(device.getString("software_version").empty());
    // Cached until asked to refresh; the id stays with the device.
    EXPECT_EQ(PlatformUtils::getDeviceInfo(false).getString("device_id"), id);
    EXPECT_EQ(PlatformUtils::getDeviceInfo(true).getString("device_id"), id);
}
