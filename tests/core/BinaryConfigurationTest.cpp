#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "BsonBuilder.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;
using TestSupport::BsonBuilder;

namespace {

class BinaryConfigurationTest : public ::testing::Test {
protected:
    BinaryConfigurationTest() { std::filesystem::create_directories(root.path() / "cache"); }

    void cacheFile(const std::string& name, const std::string& bytes) { ASSERT_TRUE(cache.writeFile(bytes, name)); }

    TestSupport::LogCapture log;
    TestSupport::TempDir root;
    FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    ScopedFileCache scope{cache};
    BinaryConfiguration config;
};

BsonBuilder recordDoc(const std::string& value)
{
    return BsonBuilder().str("v", value);
}

TEST_F(BinaryConfigurationTest, NewestDocumentWinsAViewEarliestWinsGetAll)
{
    cacheFile("old.bson", BsonBuilder()
                              .doc("Model", BsonBuilder().doc("a", recordDoc("old a")).doc("b", recordDoc("old b")))
                              .bytes());
    cacheFile("new.bson", BsonBuilder()
                              .doc("Model", BsonBuilder().doc("a", recordDoc("new a")).str("b", "not a record"))
                              .doc("Other", BsonBuilder())
                              .bytes());
    EXPECT_TRUE(config.addFile("old.bson"));
    EXPECT_TRUE(config.addFile("new.bson"));
    EXPECT_EQ(config.openDescriptorCount(), 2u);

    EXPECT_EQ(config.getView("Model", "a").getString("v", ""), "new a");
    EXPECT_EQ(config.getView("Model", "b").getString("v", ""), "old b") << "a string under the id does not count";
    EXPECT_EQ(config.getView("Model", "zzz").documentSize(), 5u);
    EXPECT_EQ(config.getKeys("Model"), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(config.getKeys("Other").empty());

    const auto all = config.getAll("Model");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("a").object.getString("v", ""), "old a");
    EXPECT_EQ(all.at("b").type, 0x03);

    EXPECT_EQ(config.getView("Missing", "a", false).documentSize(), 5u);
    EXPECT_THROW(config.getView("Missing", "a", true), std::runtime_error);
    EXPECT_TRUE(log.contains("Maps not found for configKey Missing"));

    // Records read from a mapped file stay readable after the registry lets go of it.
    const Bson::View kept = config.getView("Model", "a");
    config.clear();
    EXPECT_EQ(config.openDescriptorCount(), 0u);
    EXPECT_EQ(kept.getString("v", ""), "new a");
    EXPECT_THROW(config.getKeys("Model"), std::runtime_error);
}

TEST_F(BinaryConfigurationTest, AdHocDocumentsAreKeptCopies)
{
    const std::string doc = BsonBuilder().doc("LocalData", BsonBuilder().doc("HELLO", recordDoc("hi"))).bytes();
    config.addData(base64Encode(doc));
    const Bson::View view = config.getView("LocalData", "HELLO");
    config.clear();
    EXPECT_EQ(view.getString("v", ""), "hi") << "the view holds its own reference to the copy";
    EXPECT_THROW(config.getAll("LocalData"), std::runtime_error);
}

TEST_F(BinaryConfigurationTest, MissingAndEmptyFilesAreFatal)
{
    EXPECT_THROW(config.addFile("nothing.bson"), std::runtime_error);
    EXPECT_TRUE(log.contains("Failed to find cached file for nothing.bson"));
    cacheFile("empty.bson", "");
    EXPECT_THROW(config.addFile("empty.bson"), std::runtime_error);
    EXPECT_TRUE(log.contains("mapFile error (mmap) with " + cache.cachePath() + "empty.bson"));
    EXPECT_EQ(config.openDescriptorCount(), 0u);
}

TEST_F(BinaryConfigurationTest, MalformedDocumentsAreRefusedBeforeAnyElementIsRead)
{
    const std::string good = BsonBuilder().doc("K", BsonBuilder().doc("id", recordDoc("x"))).bytes();
    std::string longer = good;  // declares more bytes than there are
    longer[0] = char(good.size() + 40);
    std::string tiny = good;  // declares less than a document needs
    tiny[0] = 3;
    std::string unterminated = good;
    unterminated.back() = 'x';
    std::string badChild = good;  // an embedded document that runs past its parent
    badChild[2 + 5 - 1 + 1] = char(120);
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"short", good.substr(0, 3), "Invalid BSONObj size"},
        {"longer", longer, "Invalid BSONObj size"},
        {"tiny", tiny, "Invalid BSONObj size"},
        {"unterminated", unterminated, "Invalid BSON document"},
        {"badChild", badChild, "Invalid BSON document"},
        {"scalar", BsonBuilder().i32("K", 3).bytes(), "invalid parameter: expected an object (K)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cacheFile(std::string(c.name) + ".bson", c.bytes);
        log.clear();
        EXPECT_THROW(config.addFile(std::string(c.name) + ".bson"), std::runtime_error);
        EXPECT_TRUE(log.contains(c.message));
        EXPECT_THROW(config.addData(base64Encode(c.bytes)), std::runtime_error);
    }
    EXPECT_EQ(config.openDescriptorCount(), 0u);
    EXPECT_THROW(config.getKeys("K"), std::runtime_error) << "nothing was indexed";
}

}  // namespace
