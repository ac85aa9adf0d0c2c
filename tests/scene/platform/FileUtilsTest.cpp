#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Data.h"
#include "platform/linux/FileUtilsLinux.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Vrn::TestSupport::TempDir;

// The read-only resource directory of this test binary, in place of the application bundle.
TempDir& bundle() {
    static TempDir dir;
    return dir;
}
const bool kBundleSet = [] {
    setenv("KESTRIN_BUNDLE_DIR", bundle().path().c_str(), 1);
    return true;
}();

sg::FileUtilsLinux* files() { return static_cast<sg::FileUtilsLinux*>(sg::FileUtils::getInstance()); }

class FileUtilsTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { ASSERT_NE(files(), nullptr); }
    void TearDown() override { sg::FileUtils::destroyInstance(); }
    std::string root() const { return dir.path().string() + "/"; }
};

TEST_F(FileUtilsTest, ExistenceOfPaths) {
    EXPECT_FALSE(files()->fileExistsAt(""));
    EXPECT_TRUE(files()->fileExistsAt(dir.path().string()));  // a directory counts
    dir.write("a.png", "x");
    EXPECT_EQ(files()->locateInDirectory(root(), "a.png"), root() + "a.png");
    // No separator is added between the directory and the name.
    EXPECT_EQ(files()->locateInDirectory(dir.path().string(), "a.png"), "");
    EXPECT_EQ(files()->locateInDirectory(root(), "missing.png"), "");
}

TEST_F(FileUtilsTest, RelativeNamesLiveInTheResourceDirectory) {
    ASSERT_TRUE(kBundleSet);
    bundle().write("a.png", "a");
    bundle().write("ui/b.png", "b");
    const std::string root = bundle().path().string();
    EXPECT_EQ(files()->getBundlePath(), root);
    EXPECT_TRUE(files()->fileExistsAt("a.png"));
    EXPECT_TRUE(files()->fileExistsAt("ui/b.png"));
    EXPECT_FALSE(files()->fileExistsAt("b.png"));
    EXPECT_EQ(files()->locateInDirectory("", "a.png"), root + "/a.png");
    EXPECT_EQ(files()->locateInDirectory("ui/", "b.png"), root + "/ui/b.png");
    // With the initial settings a relative name is looked up among the resources.
    EXPECT_EQ(files()->resolvePath("ui/b.png"), root + "/ui/b.png");
    EXPECT_EQ(files()->readTextFile("a.png"), "a");
}

TEST_F(FileUtilsTest, ResolutionThroughSearchPathsDirectoriesAndMapping) {
    dir.write("ui/b.png", "sd");
    dir.write("ui/c.png", "c");
    files()->setSearchPathList({root()});
    files()->setResolutionDirectories({"hd"});
    EXPECT_EQ(files()->resolvePath("ui/b.png"), root() + "ui/b.png");
    // The resolution directory goes after the name's own directory part.
    dir.write("ui/hd/b.png", "hd2");
    files()->clearPathCache();
    EXPECT_EQ(files()->resolvePath("ui/b.png"), root() + "ui/hd/b.png");
    EXPECT_EQ(files()->resolvePath("ui/c.png"), root() + "ui/c.png");
    EXPECT_EQ(files()->resolvePath("nothing.png"), "");
    EXPECT_EQ(files()->resolvePath("/abs/x.png"), "/abs/x.png");
    EXPECT_TRUE(files()->fileExists("ui/c.png"));
    EXPECT_FALSE(files()->fileExists("ui/none.png"));

    sg::ValueMap mapping;
    mapping["alias.png"] = sg::Value("ui/c.png");
    files()->setNameMapping(mapping);
    EXPECT_EQ(files()->resolvePath("alias.png"), root() + "ui/c.png");
    EXPECT_EQ(files()->readTextFile("alias.png"), "c");
    EXPECT_EQ(files()->readBinaryFile("ui/hd/b.png").getSize(), 3);
    EXPECT_TRUE(files()->readBinaryFile("").isEmpty());
    EXPECT_TRUE(files()->readBinaryFile("nothing.png").isEmpty());
}

TEST_F(FileUtilsTest, WritableFolder) {
    files()->setWritableFolder("/tmp/w");
    EXPECT_EQ(files()->getWritableFolder(), "/tmp/w");
    files()->setWritableFolder("");
    std::string folder;
    {
        const Vrn::TestSupport::ScopedEnv xdg("XDG_DATA_HOME", root() + "data");
        folder = files()->getWritableFolder();
    }
    EXPECT_EQ(folder, root() + "data/kestrin/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(FileUtilsTest, PropertyListsReadBackAsValues) {
    dir.write("p.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>flag</key><true/>
<key>count</key><integer>1</integer>
<key>ratio</key><real>1.5</real>
<key>name</key><string>x</string>
<key>when</key><date>2020-01-01T00:00:00Z</date>
<key>blob</key><data>AAEC</data>
<key>list</key><array><integer>2</integer><data>AAEC</data><string>y</string></array>
</dict></plist>)");
    files()->setSearchPathList({root()});
    const sg::ValueMap map = files()->readDictionaryFile("p.plist");
    ASSERT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("flag").getType(), sg::Value::Type::Boolean);
    EXPECT_EQ(map.at("count").getType(), sg::Value::Type::Integer);
    EXPECT_EQ(map.at("ratio").getType(), sg::Value::Type::Double);
    EXPECT_EQ(map.at("name").toString(), "x");
    EXPECT_EQ(map.count("when"), 0u);
    EXPECT_EQ(map.at("list").getVector().size(), 2u);
    EXPECT_TRUE(files()->readDictionaryFile("missing.plist").empty());
    EXPECT_TRUE(files()->readArrayFile("p.plist").empty());  // the root is no array
    EXPECT_TRUE(files()->readDictionaryData("not a plist", 11).empty());
}

TEST_F(FileUtilsTest, StringsHoldingANulRefuseTheFile) {
    // The property-list library aborted when such a string was copied out as C text.
    const std::string withNul(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>x\0y</string></dict></plist>", 95);
    EXPECT_TRUE(files()->readDictionaryData(withNul.data(), int32_t(withNul.size())).empty());

    const std::string inArray(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>z</string><string>\0</string></array></plist>",
        101);
    dir.write("nul.plist", inArray);
    dir.write("nested.plist", std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><dict>"
                                          "<key>b</key><array><string>\0</string></array></dict></dict></plist>",
                                          133));
    files()->setSearchPathList({root()});
    EXPECT_TRUE(files()->readArrayFile("nul.plist").empty());
    EXPECT_TRUE(files()->readDictionaryFile("nested.plist").empty());
    // A NUL in a key is cut there by the library and harms nothing.
    const std::string key(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a\0b</key><string>x</string></dict></plist>", 95);
    const sg::ValueMap map = files()->readDictionaryData(key.data(), int32_t(key.size()));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->second.toString(), "x");
}

TEST_F(FileUtilsTest, WritingLeavesOutUnwritableValuesAndReportsFailure) {
    sg::ValueMap inner;
    inner["k"] = sg::Value(-3);
    sg::ValueVector vector = {sg::Value(1.25f), sg::Value("s"), sg::Value()};
    sg::ValueMap map;
    map["none"] = sg::Value();
    map["int"] = sg::Value(-7);
    map["double"] = sg::Value(2.5);
    map["bool"] = sg::Value(false);
    map["text"] = sg::Value("héllo");
    map["vector"] = sg::Value(vector);
    map["map"] = sg::Value(inner);
    sg::Value keyed;
    keyed.changeType(sg::Value::Type::IntKeyMap);
    map["keyed"] = keyed;
    const std::string path = root() + "out.plist";
    ASSERT_TRUE(files()->writeDictionaryFile(map, path));
    const sg::ValueMap back = files()->readDictionaryFile(path);
    EXPECT_EQ(back.size(), 6u);
    EXPECT_EQ(back.count("none"), 0u);
    EXPECT_EQ(back.count("keyed"), 0u);
    EXPECT_EQ(back.at("int").toInt(), -7);
    EXPECT_EQ(back.at("double").toDouble(), 2.5);
    EXPECT_FALSE(back.at("bool").toBool());
    EXPECT_EQ(back.at("text").toString(), "héllo");
    ASSERT_EQ(back.at("vector").getVector().size(), 2u);
    EXPECT_EQ(back.at("vector").getVector()[0].toFloat(), 1.25f);
    EXPECT_EQ(back.at("map").getMap().at("k").toInt(), -3);

    EXPECT_FALSE(files()->writeDictionaryFile(map, root() + "no/such/dir/out.plist"));
    EXPECT_FALSE(std::filesystem::exists(root() + "no/such/dir/out.plist.tmp"));
}

TEST_F(FileUtilsTest, ZipMembersAndBufferedReads) {
    const std::string archive = root() + "pack.zip";
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip(zip, "inner/a.txt", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    zipWriteInFileInZip(zip, "zipped", 6);
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    uint64_t size = 0;
    unsigned char* member = files()->readFileFromZip(archive, "inner/a.txt", &size);
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(size, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(member), 6), "zipped");
    std::free(member);
    EXPECT_EQ(files()->readFileFromZip(archive, "missing.txt", &size), nullptr);
    EXPECT_EQ(files()->readFileFromZip(root() + "none.zip", "inner/a.txt", &size), nullptr);

    dir.write("real/d.png", "b");
    unsigned char* buffer = files()->readFileBuffer(root() + "real/d.png", "rb", &size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(size, 1u);
    std::free(buffer);
}

TEST(Data, OwnershipRules) {
    const unsigned char bytes[3] = {1, 2, 3};
    sg::Data data;
    EXPECT_TRUE(data.isEmpty());
    data.assignCopy(bytes, 0);
    EXPECT_TRUE(data.isEmpty());
    data.assignCopy(bytes, 3);
    sg::Data copy(data);
    EXPECT_NE(copy.getBytes(), data.getBytes());
    sg::Data moved(std::move(data));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(moved.getSize(), 3);
    auto* raw = static_cast<unsigned char*>(std::malloc(4));
    sg::Data adopted;
    adopted.adopt(raw, 0);
    EXPECT_TRUE(adopted.isEmpty());
    EXPECT_TRUE(sg::Data::emptyData.isEmpty());
}

}  // namespace
