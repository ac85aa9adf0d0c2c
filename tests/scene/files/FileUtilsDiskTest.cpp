// The process-wide file utilities on a real disk: the resource folder standing in for the
// bundle, reading, sizes, directories and property lists.

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileUtils.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Vrn::TestSupport::TempDir;

// The resource folder is worked out once per process, so it is set before any test runs.
const TempDir& bundle() {
    static const TempDir dir;
    return dir;
}
const bool bundleSet = [] {
    setenv("KESTRIN_BUNDLE_DIR", (bundle().path().string() + "/").c_str(), 1);
    return true;
}();

sg::FileUtils* files() { return sg::FileUtils::getInstance(); }

class FileUtilsDisk : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { ASSERT_TRUE(bundleSet && files()); }
    void TearDown() override { sg::FileUtils::destroyInstance(); }
    std::string root() const { return dir.path().string() + "/"; }
};

TEST_F(FileUtilsDisk, RelativeNamesComeFromTheResourceFolder) {
    bundle().write("ui/icon.png", "icon");
    bundle().write("top.txt", "top");
    const std::string base = bundle().path().string();
    EXPECT_EQ(files()->resolvePath("ui/icon.png"), base + "/ui/icon.png");
    EXPECT_EQ(files()->resolvePath("top.txt"), base + "/top.txt");
    EXPECT_EQ(files()->readText("top.txt"), "top");
    EXPECT_TRUE(files()->fileExists("ui/icon.png"));
    EXPECT_FALSE(files()->fileExists("ui/none.png"));
    EXPECT_TRUE(files()->fileExistsResolved("ui/icon.png"));
    // A search directory that is absolute comes before the resources.
    dir.write("top.txt", "override");
    files()->setSearchDirectories({root()});
    EXPECT_EQ(files()->readText("top.txt"), "override");
    EXPECT_EQ(files()->getSearchDirectories().back(), "");
}

TEST_F(FileUtilsDisk, WholeFileReads) {
    dir.write("zero.bin", std::string("ab\0cd", 5));
    dir.write("empty.txt", "");
    const std::string zero = root() + "zero.bin";
    EXPECT_EQ(files()->readText(zero), "ab");
    const sg::Data bytes = files()->readBytes(zero);
    ASSERT_EQ(bytes.getSize(), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.getBytes()), 5), std::string("ab\0cd", 5));
    EXPECT_EQ(files()->readText(root() + "empty.txt"), "");
    EXPECT_TRUE(files()->readBytes(root() + "empty.txt").isEmpty());
    EXPECT_TRUE(files()->readBytes(root() + "missing").isEmpty());
    EXPECT_TRUE(files()->readBytes(root()).isEmpty());  // a directory
    EXPECT_EQ(files()->readText(""), "");

    uint64_t size = 99;
    unsigned char* raw = files()->readRawFile(zero, "rb", &size);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(raw[3], 'c');
    std::free(raw);
    size = 99;
    EXPECT_EQ(files()->readRawFile(root() + "missing", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(FileUtilsDisk, FileSizes) {
    dir.write("five", "12345");
    files()->setSearchDirectories({root()});
    EXPECT_EQ(files()->fileSize("five"), 5);
    EXPECT_EQ(files()->fileSize(root() + "five"), 5);
    EXPECT_EQ(files()->fileSize("not-there"), 0);
    EXPECT_EQ(files()->fileSize(root() + "not-there"), -1);
}

TEST_F(FileUtilsDisk, MakingDirectories) {
    const std::string deep = root() + "a/b/c";
    EXPECT_TRUE(files()->makeDirectories(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(files()->makeDirectories(root() + "a/b/d/"));  // existing levels are no failure
    EXPECT_TRUE(fs::is_directory(root() + "a/b/d"));
    EXPECT_TRUE(files()->makeDirectories(deep));
    dir.write("file", "x");
    EXPECT_FALSE(files()->makeDirectories(root() + "file/sub"));
}

TEST_F(FileUtilsDisk, DeletingTreesRenamingAndFiles) {
    dir.write("tree/x.txt", "x");
    dir.write("tree/sub/y.txt", "y");
    dir.write("outside/keep.txt", "k");
    fs::create_directory_symlink(root() + "outside", root() + "tree/link");
    // Without a trailing '/' nothing is touched.
    EXPECT_FALSE(files()->deleteDirectoryTree(root() + "tree"));
    EXPECT_TRUE(fs::exists(root() + "tree/sub/y.txt"));
    EXPECT_TRUE(files()->deleteDirectoryTree(root() + "tree/"));
    EXPECT_FALSE(fs::exists(root() + "tree"));
    EXPECT_TRUE(fs::exists(root() + "outside/keep.txt"));  // links are not followed

    // A failed removal is logged and ends the walk (nothing below /proc can be removed).
    if (fs::is_directory("/proc/self/fdinfo")) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(files()->deleteDirectoryTree("/proc/self/fdinfo/"));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind("Fail to remove: /proc/self/fdinfo/", 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }

    dir.write("dira", "r");
    EXPECT_TRUE(files()->renameInDirectory(root() + "dir", "a", "b"));
    EXPECT_TRUE(fs::exists(root() + "dirb"));
    EXPECT_FALSE(files()->renameInDirectory(root(), "missing", "other"));
    EXPECT_TRUE(files()->deleteFile(root() + "dirb"));
    EXPECT_FALSE(files()->deleteFile(root() + "dirb"));
}

TEST_F(FileUtilsDisk, DirectoriesResolveThroughSearchPathsAndShareTheCache) {
    fs::create_directories(root() + "maps/hd");
    files()->setSearchDirectories({root()});
    EXPECT_TRUE(files()->directoryExists("maps"));
    EXPECT_FALSE(files()->directoryExists("roads"));
    files()->setResolutionDirectories({"hd"});
    EXPECT_TRUE(files()->directoryExists("maps"));
    EXPECT_EQ(files()->resolvePath("maps"), root() + "maps/hd/");  // the cached answer
    EXPECT_TRUE(files()->directoryExists(root() + "maps"));
}

TEST_F(FileUtilsDisk, AliasListsFromPropertyLists) {
    dir.write("b.png", "b");
    files()->setSearchDirectories({root()});
    sg::ValueMap metadata;
    metadata["version"] = sg::Value(2);
    sg::ValueMap names;
    names["a.png"] = sg::Value("b.png");
    sg::ValueMap list;
    list["metadata"] = sg::Value(metadata);
    list["filenames"] = sg::Value(names);
    ASSERT_TRUE(files()->writeValueMap(list, root() + "v2.plist"));
    files()->loadFilenameAliases("v2.plist");
    EXPECT_EQ(files()->resolvePath("a.png"), "");  // only version 1 is taken
    metadata["version"] = sg::Value("1");
    list["metadata"] = sg::Value(metadata);
    ASSERT_TRUE(files()->writeValueMap(list, root() + "v1.plist"));
    files()->loadFilenameAliases("missing.plist");
    files()->loadFilenameAliases("v1.plist");
    EXPECT_EQ(files()->resolvePath("a.png"), root() + "b.png");
}

TEST_F(FileUtilsDisk, BinaryPropertyListsAndArrays) {
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "name", plist_new_string("hero"));
    plist_dict_set_item(dict, "level", plist_new_uint(12));
    plist_dict_set_item(dict, "alive", plist_new_bool(1));
    plist_dict_set_item(dict, "speed", plist_new_real(2.25));
    plist_dict_set_item(dict, "blob", plist_new_data("ab", 2));
    plist_t items = plist_new_array();
    plist_array_append_item(items, plist_new_string("sword"));
    plist_array_append_item(items, plist_new_date(0, 0));
    plist_dict_set_item(dict, "items", items);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bin, &length);
    plist_free(dict);
    ASSERT_NE(bin, nullptr);
    const std::string bytes(bin, length);
    plist_to_bin_free(bin);
    dir.write("hero.bplist", bytes);

    for (const sg::ValueMap& map : {files()->readValueMap(root() + "hero.bplist"),
                                    files()->parseValueMap(bytes.data(), static_cast<int32_t>(bytes.size()))}) {
        ASSERT_EQ(map.size(), 5u);
        EXPECT_EQ(map.at("name").toString(), "hero");
        EXPECT_EQ(map.at("level").getType(), sg::Value::Type::Integer);
        EXPECT_EQ(map.at("level").toInt(), 12);
        EXPECT_EQ(map.at("alive").getType(), sg::Value::Type::Boolean);
        EXPECT_EQ(map.at("speed").toDouble(), 2.25);
        EXPECT_EQ(map.count("blob"), 0u);
        EXPECT_EQ(map.at("items").getVector().size(), 1u);
    }
    EXPECT_TRUE(files()->parseValueMap("garbage", 7).empty());

    sg::ValueMap withList;
    withList["list"] = sg::Value(sg::ValueVector{sg::Value(1), sg::Value("two"), sg::Value(true)});
    ASSERT_TRUE(files()->writeValueMap(withList, root() + "l.plist"));
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_uint(5));
    plist_array_append_item(array, plist_new_string("x"));
    char* xml = nullptr;
    plist_to_xml(array, &xml, &length);
    plist_free(array);
    dir.write("a.plist", std::string(xml, length));
    plist_to_xml_free(xml);
    const sg::ValueVector vector = files()->readValueVector(root() + "a.plist");
    ASSERT_EQ(vector.size(), 2u);
    EXPECT_EQ(vector[0].toInt(), 5);
    EXPECT_EQ(vector[1].toString(), "x");
    EXPECT_TRUE(files()->readValueVector(root() + "l.plist").empty());  // a dictionary
    EXPECT_TRUE(files()->readValueVector(root() + "none.plist").empty());
}

TEST_F(FileUtilsDisk, MissingFileNoticeIsProcessWide) {
    EXPECT_TRUE(files()->getMissingFileNotice());
    files()->setMissingFileNotice(false);
    sg::FileUtils::destroyInstance();
    EXPECT_FALSE(files()->getMissingFileNotice());
    files()->setMissingFileNotice(true);
}

TEST_F(FileUtilsDisk, WritableDirectory) {
    files()->setWritableDirectory("/tmp/w");
    EXPECT_EQ(files()->getWritableDirectory(), "/tmp/w");
    files()->setWritableDirectory("");
    const Vrn::TestSupport::ScopedEnv xdg("XDG_DATA_HOME", dir.path().string());
    EXPECT_EQ(files()->getWritableDirectory(), root() + "kestrin/");
}

}  // namespace
