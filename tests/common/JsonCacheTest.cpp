#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

std::map<std::string, std::string, std::less<>> g_files;
std::map<std::string, int, std::less<>> g_reads;

bool fakeRead(std::string& out, std::string_view name)
{
    ++g_reads[std::string(name)];
    const auto it = g_files.find(name);
    if (it == g_files.end()) return false;
    out = it->second;
    return true;
}

class JsonCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = Hooks::registry().readFile;
        Hooks::registry().readFile = fakeRead;
        g_files.clear();
        g_reads.clear();
        JsonCache::registry().clear();
    }
    void TearDown() override
    {
        JsonCache::registry().clear();
        Hooks::registry().readFile = m_saved;
    }

    Hooks::FileReader m_saved = nullptr;
    TestSupport::LogCapture m_log;
};

}  // namespace

TEST_F(JsonCacheTest, ReadsOnceUntilClear)
{
    g_files["a.json"] = R"({"v":1})";
    const JsonMap& first = JsonCache::registry().get("a.json");
    const JsonMap& second = JsonCache::registry().get("a.json");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.getIntOr("v", 0), 1);
    EXPECT_EQ(g_reads["a.json"], 1);

    const JsonMap kept = first;
    g_files["a.json"] = R"({"v":2})";
    JsonCache::registry().clear();
    EXPECT_EQ(JsonCache::registry().get("a.json").getIntOr("v", 0), 2);
    EXPECT_EQ(g_reads["a.json"], 2);
    EXPECT_EQ(kept.getIntOr("v", 0), 1);
}

TEST_F(JsonCacheTest, MissingFileAssertsAndIsRetried)
{
    try {
        JsonCache::registry().get("gone.json");
        FAIL() << "no assertion";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "JSON file gone.json missing.");
    }
    g_files["gone.json"] = R"({"ok":true})";
    EXPECT_TRUE(JsonCache::registry().get("gone.json").getBoolOr("ok", false));
    EXPECT_EQ(g_reads["gone.json"], 2);
}

TEST_F(JsonCacheTest, NonObjectFileCachedAsEmptyMap)
{
    g_files["list.json"] = "[1,2]";
    EXPECT_TRUE(JsonCache::registry().get("list.json").isEmpty());
    EXPECT_TRUE(JsonCache::registry().get("list.json").isEmpty());
    EXPECT_EQ(g_reads["list.json"], 1);
    g_files["dir/list.json"] = R"({"a":1})";
    EXPECT_FALSE(JsonCache::registry().get("dir/list.json").isEmpty());
}
