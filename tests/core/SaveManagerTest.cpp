#include <gtest/gtest.h>

#include "Player.pb.h"
#include "common/Base64.h"
#include "common/StringUtils.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/SaveManager.h"
#include "support/TempDir.h"

using namespace Vrn;
using namespace Vrn::TestSupport;

namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache = std::make_unique<FileCacheManager>((dir.path() / "bundle").string(), (dir.path() / "cache").string(),
                                                   [] { return int64_t(1000); }, [] { return int32_t(1); });
        std::filesystem::create_directories(dir.path() / "bundle");
        std::filesystem::create_directories(dir.path() / "cache");
        manager.setFileCache(cache.get());
        engineServices().writeCurrentPlayer = [this](KestrinMessages::Player& message) {
            if (!hasPlayer) return false;
            message.set_xp(xp);
            message.add_clicked_modals("welcome");
            message.add_confirmed_transactions("tx-1");
            return true;
        };
    }
    void TearDown() override { engineServices().writeCurrentPlayer = nullptr; }

    static std::string textOf(const std::string& bytes) { return base64Encode(StringUtils::compress(bytes, 9)); }

    TempDir dir;
    std::unique_ptr<FileCacheManager> cache;
    SaveManager manager;
    bool hasPlayer = true;
    int64_t xp = 4242;
};

TEST_F(SaveManagerTest, EncodeThenLoadGivesTheSameHashAndMessage)
{
    ASSERT_TRUE(manager.encodeSave());
    const std::string text = manager.getSaveText();
    const std::string hash = manager.getSaveHash();
    const std::string bytes = manager.getPlayerMessage().SerializeAsString();
    EXPECT_EQ(hash, StringUtils::md5Hex(bytes));
    EXPECT_EQ(hash.size(), 32u);
    EXPECT_EQ(text, textOf(bytes));
    EXPECT_EQ(text.find('\n'), std::string::npos);

    SaveManager other;
    ASSERT_TRUE(other.loadSerialized(text, false));
    EXPECT_EQ(other.getSaveHash(), hash);
    EXPECT_EQ(other.getPlayerMessage().xp(), 4242);
    EXPECT_EQ(other.getPlayerMessage().SerializeAsString(), bytes);

    // A trailing line break or blank changes nothing.
    SaveManager trailing;
    ASSERT_TRUE(trailing.loadSerialized(text + "\n ", false));
    EXPECT_EQ(trailing.getSaveHash(), hash);
}

TEST_F(SaveManagerTest, EncodingWithoutAPlayerRaisesAndLeavesNothing)
{
    hasPlayer = false;
    EXPECT_THROW(manager.encodeSave(), std::runtime_error);
    EXPECT_TRUE(manager.getSaveText().empty());
    EXPECT_TRUE(manager.getSaveHash().empty());
}

TEST_F(SaveManagerTest, DecodeErrorsAreReturnedAsText)
{
    struct Case {
        std::string text;
        std::string error;  // prefix of the error
    };
    const std::vector<Case> cases = {
        {"", "Failed to decode serialized protobuf data."},
        {"!!!!", "Failed to decode serialized protobuf data."},
        {base64Encode(std::string("not a zlib stream at all")), "std::runtime_error "},
        {textOf(""), "Failed to decompress serialized protobuf data."},
        {textOf("\xff\xff\xff\xff garbage"), "Failed to parse protobuf from string."},
    };
    for (const Case& c : cases) {
        const auto error = SaveManager::validateSaveText(c.text);
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_EQ(error->rfind(c.error, 0), 0u) << *error;
        EXPECT_FALSE(manager.loadSerialized(c.text, false));
        EXPECT_TRUE(manager.getSaveHash().empty());
        EXPECT_EQ(manager.getSaveText(), c.text);
    }
    try {
        manager.loadSerialized("", true);
        FAIL() << "no assertion";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to load serialized protobuf data: Failed to decode serialized protobuf data.");
    }
}

TEST_F(SaveManagerTest, ValidatingLeavesTheManagerAlone)
{
    ASSERT_TRUE(manager.encodeSave());
    const std::string text = manager.getSaveText();
    const std::string hash = manager.getSaveHash();
    EXPECT_FALSE(SaveManager::validateSaveText(text).has_value());
    EXPECT_TRUE(SaveManager::validateSaveText("garbage").has_value());
    EXPECT_EQ(manager.getSaveText(), text);
    EXPECT_EQ(manager.getSaveHash(), hash);
    EXPECT_EQ(manager.getPlayerMessage().xp(), 4242);
}

TEST_F(SaveManagerTest, LastSaveRoundTripAndCorruptCopy)
{
    EXPECT_FALSE(manager.loadLastSave());
    EXPECT_TRUE(manager.getSaveHash().empty());

    ASSERT_TRUE(manager.encodeSave());
    const std::string hash = manager.getSaveHash();
    ASSERT_TRUE(manager.writeLastSave());
    std::string stored;
    ASSERT_TRUE(cache->readFile(stored, "last_save"));
    EXPECT_EQ(stored, manager.getSaveText());

    SaveManager reader;
    reader.setFileCache(cache.get());
    ASSERT_TRUE(reader.loadLastSave());
    EXPECT_EQ(reader.getSaveHash(), hash);
    EXPECT_EQ(reader.getPlayerMessage().clicked_modals(0), "welcome");

    ASSERT_TRUE(cache->writeFile("corrupt", "last_save"));
    EXPECT_FALSE(reader.loadLastSave());
    EXPECT_TRUE(reader.getSaveHash().empty());
    EXPECT_TRUE(reader.getSaveText().empty());
    EXPECT_EQ(reader.getPlayerMessage().xp(), 0);
    EXPECT_FALSE(cache->readFile(stored, "last_save"));
}

}  // namespace
