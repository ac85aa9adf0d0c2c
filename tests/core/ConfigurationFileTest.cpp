#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/StringUtils.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

class ConfigurationFileTest : public ::testing::Test {
protected:
    ConfigurationFileTest() { std::filesystem::create_directories(root.path() / "cache"); }
    void SetUp() override { set.clear(); }
    void TearDown() override { set.clear(); }

    // As the server stores it: the key stream applied, then the top bit of the first byte set.
    static std::string scrambled(const std::string& plain, const std::string& md5)
    {
        std::string bytes = plain;
        ConfigurationSet::unscramble(bytes, md5);  // XOR with the same stream
        bytes[0] = char(uint8_t(bytes[0]) | 0x80);
        return bytes;
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir root;
    FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    ScopedFileCache scope{cache};
    ConfigurationSet& set = ConfigurationSet::getInstance();
};

TEST_F(ConfigurationFileTest, DocumentsMergeOnlyWhenTheirMd5Matches)
{
    const std::string first = R"({"Server":{"a":1,"b":1},"List":[1,2]})";
    const std::string second = R"({"Server":{"b":2},"List":[3]})";
    ASSERT_TRUE(cache.writeFile(first, "first.json"));
    ASSERT_TRUE(cache.writeFile(second, "second.json"));
    std::string upper = StringUtils::md5Hex(second);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));

    EXPECT_FALSE(set.addConfigFile("second.json", upper));
    EXPECT_FALSE(set.addConfigFile("second.json", StringUtils::md5Hex(first)));
    EXPECT_FALSE(set.addConfigFile("missing.json", ""));
    EXPECT_TRUE(set.getMap("Server", true).isEmpty()) << "a failed check changes nothing";

    EXPECT_TRUE(set.addConfigFile("first.json", StringUtils::md5Hex(first)));
    EXPECT_TRUE(set.addConfigFile("second.json", ""));
    EXPECT_EQ(set.getMap("Server").getIntOr("a", 0), 1);
    EXPECT_EQ(set.getMap("Server").getIntOr("b", 0), 2);
    EXPECT_EQ(set.getArray("List").getSize(), 1u) << "a later array replaces the earlier one";
    EXPECT_EQ(set.getStringAtPath("Server.b", "x"), "2");

    JsonMap handle = set.getMap("Server");
    set.takeMap("Server");
    set.clear();
    EXPECT_EQ(handle.getIntOr("a", 0), 1) << "handles keep their section";
    EXPECT_THROW(set.getMap("Server"), std::runtime_error);
    EXPECT_TRUE(log.contains("Map not found for key Server"));
}

TEST_F(ConfigurationFileTest, ScrambledDocumentsAreUnscrambledBeforeTheCheck)
{
    const std::string plain = R"({"Scrambled":{"key":"value","n":12345}})";
    const std::string md5 = StringUtils::md5Hex(plain);
    ASSERT_TRUE(cache.writeFile(scrambled(plain, md5), "s.json"));
    EXPECT_TRUE(set.addConfigFile("s.json", md5));
    EXPECT_EQ(set.getMap("Scrambled").getString("key"), "value");
    std::string onDisk;
    ASSERT_TRUE(cache.readFile(onDisk, "s.json"));
    EXPECT_NE(onDisk, plain) << "the cached file stays as downloaded";

    EXPECT_THROW(set.addConfigFile("s.json", ""), std::runtime_error);
    EXPECT_TRUE(log.contains("No md5 for config s.json"));
    EXPECT_FALSE(set.addConfigFile("s.json", md5.substr(0, 16))) << "a short MD5 seeds with the addend and fails";

    set.setConfigFileNames(JsonArray(R"(["s.json"])"));
    EXPECT_EQ(set.configFileNames().getString(0), "s.json");
    set.clear();
    EXPECT_EQ(set.configFileNames().getSize(), 1u) << "clear keeps the file names";
}

}  // namespace
