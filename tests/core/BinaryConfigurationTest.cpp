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

// A document whose first element ("Heroes") is sound and whose later top-level element is not an
// object: found refused part-way, with the first element left indexed into freed bytes.
const std::string kObjectThenBadElement(
    "\x20\x01\x00\x00\x03\x48\x65\x72\x6f\x65\x73\x00\x97\x00\x00\x00\x03\x68\x34\x00\x79\x00\x00\x00\x02"
    "\x6e\x61\x6d\x65\x00\x02\x00\x00\x00\x0a\x00\x00\x00\x00\x00\x00\x00\x00\x12\x62\x69\x67\x00\x00\x00"
    "\x00\x00\x00\x01\x00\x00\x01\x66\x00\x65\x01\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\xf8\x3f\x08\x62\x00\x01\x04\x50\x50\x00\x00\x30\x60\x00\x00\x01\x30\x00\x00\x00\x00\x00\x00\xf0\x3f"
    "\x01\x31\x00\x00\x00\x00\x00\x00\x00\x00\x40\x00\x04\x76\x33\x00\x22\x00\x00\x00\x10\x30\x00\x01\x00"
    "\x00\x00\x01\x31\x00\x00\x00\x00\x00\x00\x00\x00\x40\x12\x32\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x10\x03\x68\x32\x00\x11\x00\x00\x00\x02\x6e\x61\x6d\x02\x00\x65\x00\x00\x00\x6d\x69\x00\x04\x4c\x19"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x07\x12\x69\x62\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00"
    "\x01\x66\x00\x00\x00\x00\x00\xf8\x3f\x08\x62\x00\x01\x04\x76\x34\x00\x1b\x00\x00\x00\x7d\x31\x23\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x60\x40\x00\x00\x04\x76\x40\x00\x01\x00\x00\x01\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x40\x12\x32\x00\x03\x00\x00\x00\x6a\x00\x00\x00\x00\x00\x00\x12\x32\x00"
    "\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
    288);
// {A: {}, B: int32 1}: the same through a mapped file.
const std::string kEmptyObjectThenInt(
    "\x14\x00\x00\x00\x03\x41\x00\x05\x00\x00\x00\x00\x10\x42\x00\x01\x00\x00\x00\x00", 20);

TEST_F(BinaryConfigurationTest, DocumentsRefusedPartWayLeaveNoTrace)
{
    // A sound document under the same keys stays the only one indexed.
    config.addData(base64Encode(BsonBuilder().doc("Heroes", BsonBuilder().doc("h1", recordDoc("kept"))).bytes()));
    EXPECT_THROW(config.addData(base64Encode(kObjectThenBadElement)), std::runtime_error);
    EXPECT_TRUE(log.contains("invalid parameter: expected an object"));
    ASSERT_EQ(config.getMaps("Heroes", true).size(), 1u);
    EXPECT_EQ(config.getKeys("Heroes"), (std::set<std::string>{"h1"}));
    EXPECT_EQ(config.getView("Heroes", "h4").documentSize(), 5u);
    EXPECT_EQ(config.getView("Heroes", "h1").getString("v", ""), "kept");

    cacheFile("object-then-int.bson", kEmptyObjectThenInt);
    log.clear();
    EXPECT_THROW(config.addFile("object-then-int.bson"), std::runtime_error);
    EXPECT_TRUE(log.contains("invalid parameter: expected an object (B)"));
    EXPECT_EQ(config.openDescriptorCount(), 0u);
    EXPECT_TRUE(config.getMaps("A", false).empty());
    EXPECT_THROW(config.getAll("A"), std::runtime_error);
}

}  // namespace
