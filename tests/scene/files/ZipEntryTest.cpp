// Zip entries read through minizip: whole entries, case-sensitive names, and archives whose
// entries are damaged or declare sizes their data does not have.

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/FileUtils.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace {

using Vrn::TestSupport::TempDir;

struct Entry {
    std::string name;
    std::string data;
    bool compressed;
};

void writeZip(const std::string& path, std::initializer_list<Entry> entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        zip_fileinfo info {};
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      entry.compressed ? Z_DEFLATED : 0, entry.compressed ? 6 : 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

void store(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Rewrites the uncompressed size in the entry's local and central headers alike.
void declareSize(std::string& bytes, uint32_t size) {
    const std::string local("PK\3\4", 4), central("PK\1\2", 4);
    for (size_t at = bytes.find(local); at != std::string::npos; at = bytes.find(local, at + 4)) put32(bytes, at + 22, size);
    for (size_t at = bytes.find(central); at != std::string::npos; at = bytes.find(central, at + 4))
        put32(bytes, at + 24, size);
}

class ZipEntry : public ::testing::Test {
protected:
    TempDir dir;
    void TearDown() override { sg::FileUtils::destroyInstance(); }
    std::string archive() const { return dir.path().string() + "/pack.zip"; }

    // The entry's bytes, or "<null>" with the size checked to be 0.
    std::string read(const std::string& path, const std::string& name) {
        uint64_t size = 12345;
        unsigned char* block = sg::FileUtils::getInstance()->readZipEntry(path, name, &size);
        if (!block) {
            EXPECT_EQ(size, 0u);
            return "<null>";
        }
        std::string bytes(reinterpret_cast<const char*>(block), size);
        std::free(block);
        return bytes;
    }
};

const std::string kText = "The quick brown fox jumps over the lazy dog. 0123456789";

TEST_F(ZipEntry, ReadsStoredAndDeflatedEntries) {
    std::string big;
    for (int i = 0; i < 5000; ++i) big += "line " + std::to_string(i) + "\n";
    writeZip(archive(), {{"docs/Readme.txt", kText, false}, {"big.txt", big, true}});
    EXPECT_EQ(read(archive(), "docs/Readme.txt"), kText);
    EXPECT_EQ(read(archive(), "big.txt"), big);
    EXPECT_EQ(read(archive(), "docs/readme.txt"), "<null>");  // names are case-sensitive
    EXPECT_EQ(read(archive(), "absent"), "<null>");
    EXPECT_EQ(read("", "big.txt"), "<null>");
    EXPECT_EQ(read(dir.path().string() + "/none.zip", "big.txt"), "<null>");
    store(dir.path().string() + "/not.zip", "not an archive at all");
    EXPECT_EQ(read(dir.path().string() + "/not.zip", "big.txt"), "<null>");
}

TEST_F(ZipEntry, CorruptDataFailsItsChecksum) {
    writeZip(archive(), {{"a.txt", kText, false}});
    std::string bytes = Vrn::TestSupport::readFileText(archive());
    const size_t at = bytes.find("quick");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'Q';
    store(archive(), bytes);
    EXPECT_EQ(read(archive(), "a.txt"), "<null>");
}

TEST_F(ZipEntry, DeclaredSizesMustMatchTheData) {
    struct Case {
        const char* what;
        uint32_t declared;
    };
    const Case cases[] = {
        {"longer than the data", static_cast<uint32_t>(kText.size() + 40)},
        {"shorter than the data", static_cast<uint32_t>(kText.size() - 10)},
        {"beyond the cap", 0xFFFFFF00u},
    };
    for (const Case& c : cases) {
        writeZip(archive(), {{"a.txt", kText, false}, {"b.txt", kText, true}});
        std::string bytes = Vrn::TestSupport::readFileText(archive());
        declareSize(bytes, c.declared);
        store(archive(), bytes);
        EXPECT_EQ(read(archive(), "a.txt"), "<null>") << c.what;
        EXPECT_EQ(read(archive(), "b.txt"), "<null>") << c.what;
    }
}

}  // namespace
