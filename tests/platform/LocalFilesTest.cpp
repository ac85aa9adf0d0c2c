// The program's own files when they cannot be read, are damaged, or are made by two runs at once:
// nothing that exists is ever overwritten, the identity is never replaced while its file cannot be
// read, and every run uses the salts that are on disk.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/JsonMap.h"
#include "linux/AtomicFile.h"
#include "linux/PlatformKeychain.h"
#include "linux/PlatformSettings.h"
#include "linux/PlatformUtils.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace Vrn {
namespace {

using TestSupport::ScopedEnv;
namespace fs = std::filesystem;

// Makes one file fail to read with "Permission denied" while it lives: through the permission
// bits for a user other than root, through the file layer's hook for root (who reads anyway).
class Unreadable {
public:
    explicit Unreadable(const fs::path& path) : m_path(path)
    {
        if (::geteuid() != 0) {
            ::chmod(path.c_str(), 0);
            return;
        }
        PlatformUtils::setReadFailureHookForTesting([path](const fs::path& p) { return p == path ? EACCES : 0; });
    }
    ~Unreadable()
    {
        ::chmod(m_path.c_str(), 0600);
        PlatformUtils::setReadFailureHookForTesting(nullptr);
    }

private:
    fs::path m_path;
};

// A home of its own: settings and user defaults under XDG_CONFIG_HOME, the keychain under XDG_DATA_HOME.
class LocalFilesTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", (dir.path() / "config").string()};
    ScopedEnv data{"XDG_DATA_HOME", (dir.path() / "data").string()};
    fs::path settings = dir.path() / "config" / "kestrin" / "settings.json";
    fs::path defaults = dir.path() / "config" / "kestrin" / "userdefaults.json";
    fs::path keychain = dir.path() / "data" / "kestrin" / "keychain.json";
    TestSupport::LogCapture log;

    static int entries(const fs::path& folder)
    {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }
};

TEST_F(LocalFilesTest, AnUnreadableFileIsAnErrorNamingItAndIsNeverOverwritten)
{
    const std::string salts = R"({"requestSaltPrefix": "p", "requestSaltSuffix": "s"})";  // alias salts missing
    dir.write("config/kestrin/settings.json", salts);
    {
        Unreadable locked(settings);
        try {
            PlatformSettings::load();
            ADD_FAILURE() << "an unreadable settings file was taken for a missing one";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(settings.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Permission denied"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(TestSupport::readFileText(settings), salts);

    dir.write("data/kestrin/keychain.json", R"({"device_id": "kept-id"})");
    dir.write("config/kestrin/userdefaults.json", R"({"muteMusic": 1})");
    {
        Unreadable locked(keychain);
        PlatformUtils::setKeychainString("coppaSaltId", "123");
        EXPECT_TRUE(log.contains("cannot read the keychain " + keychain.string() + ": Permission denied"));
        // Not kept, and never in clear in the user defaults instead.
        EXPECT_EQ(PlatformUtils::getKeychainString("coppaSaltId"), "");
    }
    EXPECT_EQ(TestSupport::readFileText(defaults).find("123"), std::string::npos);
    EXPECT_EQ(TestSupport::readFileText(keychain), R"({"device_id": "kept-id"})");
    {
        Unreadable locked(defaults);
        EXPECT_EQ(PlatformUtils::getUserDefaultInt("muteMusic", 7), 7);
        PlatformUtils::setUserDefaultInt("muteSound", 1);
        EXPECT_TRUE(log.contains("cannot read user defaults " + defaults.string() + ": Permission denied"));
    }
    EXPECT_EQ(TestSupport::readFileText(defaults).find("muteSound"), std::string::npos);
    EXPECT_EQ(PlatformUtils::getUserDefaultInt("muteMusic", 7), 1);
    EXPECT_EQ(entries(settings.parent_path()), 2);  // no temporary files left
}

TEST_F(LocalFilesTest, AFolderInPlaceOfTheSettingsIsAnErrorToo)
{
    fs::create_directories(settings);
    try {
        PlatformSettings::load();
        ADD_FAILURE() << "a folder was taken for a missing settings file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(settings));
}

TEST_F(LocalFilesTest, TheDeviceIdLivesInTheKeychainOnlyAndSurvivesDamagedDefaults)
{
    const std::string id = PlatformUtils::getDeviceInfo(true).getString("device_id");
    ASSERT_EQ(id.size(), 36u);
    EXPECT_TRUE(log.contains("new device id"));
    EXPECT_NE(TestSupport::readFileText(keychain).find(id), std::string::npos);
    EXPECT_EQ(TestSupport::readFileText(defaults).find(id), std::string::npos);

    dir.write("config/kestrin/userdefaults.json", "not json");
    EXPECT_EQ(PlatformUtils::getDeviceInfo(true).getString("device_id"), id);
    EXPECT_FALSE(log.contains("identity reset"));
}

TEST_F(LocalFilesTest, ANewIdentityIsMadeOnlyWhenNoCopySurvivesAndIsLoggedAsAReset)
{
    const std::string id = PlatformUtils::getDeviceInfo(true).getString("device_id");
    dir.write("data/kestrin/keychain.json", "[damaged]");
    dir.write("config/kestrin/userdefaults.json", "[damaged]");
    log.clear();
    const std::string fresh = PlatformUtils::getDeviceInfo(true).getString("device_id");
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_NE(fresh, id);
    EXPECT_TRUE(log.contains("device identity reset"));
    EXPECT_EQ(PlatformUtils::getDeviceInfo(true).getString("device_id"), fresh);
}

TEST_F(LocalFilesTest, AnUnreadableKeychainWithoutACopyMakesNoNewId)
{
    dir.write("data/kestrin/keychain.json", R"({"device_id": "kept-id"})");
    {
        Unreadable locked(keychain);
        EXPECT_EQ(PlatformUtils::getDeviceInfo(true).getString("device_id"), "");
        EXPECT_TRUE(log.contains("no device id"));
    }
    EXPECT_EQ(TestSupport::readFileText(keychain), R"({"device_id": "kept-id"})");
    EXPECT_EQ(PlatformUtils::getDeviceInfo(true).getString("device_id"), "kept-id");
}

TEST_F(LocalFilesTest, RunsStartedTogetherUseTheSaltsOnDisk)
{
    for (int round = 0; round < 5; ++round) {
        fs::remove_all(settings.parent_path());
        constexpr int kRuns = 8;
        std::vector<std::string> prefixes(kRuns), errors(kRuns);
        std::atomic<int> ready{0};
        std::vector<std::thread> runs;
        for (int i = 0; i < kRuns; ++i) {
            runs.emplace_back([&, i] {
                ++ready;
                while (ready < kRuns) std::this_thread::yield();
                try {
                    const auto s = PlatformSettings::load(settings);
                    prefixes[i] = s.requestSaltPrefix + s.aliasSaltSuffix;
                } catch (const std::exception& e) {
                    errors[i] = e.what();
                }
            });
        }
        for (auto& run : runs) run.join();
        const JsonMap onDisk(TestSupport::readFileText(settings));
        for (int i = 0; i < kRuns; ++i) {
            EXPECT_EQ(errors[i], "");
            EXPECT_EQ(prefixes[i], onDisk.getString("requestSaltPrefix") + onDisk.getString("aliasSaltSuffix"));
        }
        EXPECT_EQ(entries(settings.parent_path()), 1);
    }
}

TEST_F(LocalFilesTest, ACreationNeverReplacesAndLeftoversOfDeadRunsGo)
{
    const auto path = dir.write("config/kestrin/settings.json", R"({"apiBaseUrl": "http://a/"})");
    const auto written =
        PlatformUtils::writeFileAtomically(path, "{}", false, PlatformUtils::WriteMode::CreateOnly);
    EXPECT_EQ(written.stage, PlatformUtils::AtomicWriteResult::AlreadyExists);
    EXPECT_EQ(TestSupport::readFileText(path), R"({"apiBaseUrl": "http://a/"})");

    const auto old = fs::file_time_type::clock::now() - PlatformUtils::kStaleTemporaryAge - std::chrono::seconds(5);
    for (const char* name : {"settings.json.tmp", "settings.json.tmp-Ab12Cd"}) {
        fs::last_write_time(dir.write(std::string("config/kestrin/") + name, "{"), old);
    }
    const auto working = dir.write("config/kestrin/settings.json.tmp-Zz99Yy", "{");  // another run's, at work
    for (const char* name : {"other.json.tmp", "settings.json.backup"})  // not ours
        fs::last_write_time(dir.write(std::string("config/kestrin/") + name, "x"), old);
    PlatformSettings::load();
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(settings.parent_path())) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"settings.json", working.filename().string(), "other.json.tmp",
                                           "settings.json.backup"}));
}

}  // namespace
}  // namespace Vrn
