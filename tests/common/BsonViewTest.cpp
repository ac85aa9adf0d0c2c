#include <gtest/gtest.h>

#include <bson/bson.h>

#include <vector>

#include "common/BsonView.h"
#include "support/LogCapture.h"

using namespace Vrn::Bson;

namespace {

// Owns the bytes of a document built with libbson.
struct Doc {
    std::vector<uint8_t> bytes;
    explicit Doc(bson_t* b) : bytes(bson_get_data(b), bson_get_data(b) + b->len) { bson_destroy(b); }
    View view() const { return View(bytes.data(), bytes.size()); }
};

struct Vec2 {
    float x, y;
    Vec2(float a, float b) : x(a), y(b) {}
};
struct Vec3 {
    float x, y, z;
    Vec3(float a, float b, float c) : x(a), y(b), z(c) {}
};

Doc record()
{
    bson_t* b = bson_new();
    BSON_APPEND_UTF8(b, "ClassName", "Building");
    BSON_APPEND_INT32(b, "dup", 1);
    BSON_APPEND_INT32(b, "dup", 2);
    BSON_APPEND_DOUBLE(b, "pos", 2.9);
    BSON_APPEND_DOUBLE(b, "neg", -2.9);
    BSON_APPEND_DOUBLE(b, "huge", 1e12);
    BSON_APPEND_INT64(b, "wide", (int64_t(1) << 32) + 7);
    BSON_APPEND_BOOL(b, "flag", true);
    bson_append_utf8(b, "nul", -1, "ab\0cd", 5);
    bson_t child;
    BSON_APPEND_ARRAY_BEGIN(b, "v2", &child);
    BSON_APPEND_INT32(&child, "0", 3);
    BSON_APPEND_DOUBLE(&child, "1", 4.5);
    bson_append_array_end(b, &child);
    BSON_APPEND_ARRAY_BEGIN(b, "v3", &child);
    BSON_APPEND_INT32(&child, "0", 1);
    BSON_APPEND_UTF8(&child, "1", "x");
    BSON_APPEND_INT64(&child, "2", 3);
    bson_append_array_end(b, &child);
    BSON_APPEND_DOCUMENT_BEGIN(b, "sub", &child);
    BSON_APPEND_INT32(&child, "k", 5);
    bson_append_document_end(b, &child);
    return Doc(b);
}

}  // namespace

TEST(BsonViewTest, TypedLookupsWithFallbacks)
{
    const Doc doc = record();
    const View v = doc.view();
    EXPECT_EQ(v.getString("ClassName", ""), "Building");
    EXPECT_EQ(v.getStringCopy("ClassName", ""), "Building");
    EXPECT_EQ(v.getInt("dup", 0), 1);
    EXPECT_EQ(v.getInt("pos", 0), 2);
    EXPECT_EQ(v.getInt("neg", 0), -2);
    EXPECT_EQ(v.getInt("huge", 0), INT32_MAX);
    EXPECT_EQ(v.getInt("wide", 0), 7);
    EXPECT_EQ(v.getInt("ClassName", -1), -1);
    EXPECT_EQ(v.getInt("missing", -1), -1);
    EXPECT_FLOAT_EQ(v.getFloat("wide", 0), float((int64_t(1) << 32) + 7));
    EXPECT_FLOAT_EQ(v.getFloat("pos", 0), 2.9f);
    EXPECT_TRUE(v.getBool("flag", false));
    EXPECT_TRUE(v.getBool("dup", true));
    EXPECT_EQ(v.getOptionalBool("flag", std::nullopt), std::optional<bool>(true));
    EXPECT_EQ(v.getOptionalBool("dup", std::nullopt), std::nullopt);
    EXPECT_EQ(v.getOptionalInt("pos", std::nullopt), std::optional<int32_t>(2));
    EXPECT_EQ(v.getOptionalInt("flag", 9), std::optional<int32_t>(9));
    EXPECT_EQ(v.getString("nul", "fb"), "ab");
    EXPECT_EQ(v.getString("dup", "fb"), "fb");
    EXPECT_TRUE(v.has("sub"));
    EXPECT_FALSE(v.has("Sub"));

    const Vec2 a = v.getVec2("v2", Vec2(-1, -1));
    EXPECT_FLOAT_EQ(a.x, 3);
    EXPECT_FLOAT_EQ(a.y, 4.5f);
    EXPECT_FLOAT_EQ(v.getVec2("v3", Vec2(-1, -1)).x, -1);
    const Vec3 b = v.getVec3("v3", Vec3(-1, -1, -1));
    EXPECT_FLOAT_EQ(b.y, 0);
    EXPECT_FLOAT_EQ(b.z, 3);
    EXPECT_FLOAT_EQ(v.getVec3("sub", Vec3(-1, -1, -1)).x, -1);
}

TEST(BsonViewTest, EmbeddedDocumentsAndText)
{
    const Doc doc = record();
    const View v = doc.view();
    const ArrayView missing = v.getArray("nothing");
    EXPECT_EQ(missing.elementCount(), 0u);
    EXPECT_EQ(missing.toJson(), "[]");
    EXPECT_EQ(View().toJson(), "{}");
    EXPECT_EQ(v.getArray("v2").toJson(), "[ 3, 4.5 ]");
    EXPECT_EQ(v.getArray("sub").getInt("k", 0), 5);
    EXPECT_EQ(v.getArray("v3").getArrayAt(0).elementCount(), 0u);

    const View notDoc = v.getObject(v.begin());  // "ClassName", a string
    EXPECT_EQ(notDoc.elementCount(), 0u);
    EXPECT_EQ(notDoc.data(), View::emptyView().data());
    EXPECT_EQ(v.getObject(v.findObjectElement("sub")).getInt("k", 0), 5);
    EXPECT_EQ(v.getObject(v.getArray("sub").begin()).data(), View::emptyView().data());
    EXPECT_EQ(v.getArray("sub").toJson(), "[ 5 ]");
    EXPECT_EQ(v.getObject(v.findObjectElement("sub")).toJson(), "{ \"k\" : 5 }");
}

TEST(BsonViewTest, IterationFollowsNameOrder)
{
    bson_t* b = bson_new();
    bson_t item;
    for (int i = 0; i < 11; ++i) {
        const std::string key = std::to_string(i);
        bson_append_document_begin(b, key.c_str(), -1, &item);
        BSON_APPEND_INT32(&item, "n", i);
        bson_append_document_end(b, &item);
    }
    bson_t holder = BSON_INITIALIZER;
    BSON_APPEND_ARRAY(&holder, "list", b);
    BSON_APPEND_INT32(&holder, "a", 1);
    BSON_APPEND_ARRAY(&holder, "b", b);
    BSON_APPEND_DOCUMENT(&holder, "c", b);
    bson_destroy(b);
    const Doc doc(bson_copy(&holder));
    bson_destroy(&holder);

    const ArrayView list = doc.view().getArray("list");
    std::vector<int> seen;
    for (auto it = list.firstObjectElement(); it != list.end(); it = list.nextObjectElement(it))
        seen.push_back(list.getObject(it).getInt("n", -1));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9}));
    seen.clear();
    for (const auto& position : list.inIndexOrder()) seen.push_back(list.getObject(position).getInt("n", -1));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "an array read as a list";
    EXPECT_TRUE(record().view().getArray("sub").inIndexOrder().empty()) << "names that are not indices are left out";

    const View top = doc.view();
    EXPECT_EQ(top.firstObjectElement()->first, "c");  // arrays are skipped
    EXPECT_EQ(top.findObjectElement("a")->first, "c");
    EXPECT_EQ(top.findObjectElement("zz"), top.end());
}

TEST(BsonViewTest, MalformedDocumentsReadAsEmpty)
{
    Vrn::TestSupport::LogCapture log;
    const Doc doc = record();
    const std::vector<uint8_t>& good = doc.bytes;
    // Declared length beyond the bytes given.
    EXPECT_EQ(View(good.data(), good.size() - 1).elementCount(), 0u);
    EXPECT_TRUE(log.contains("Malformed BSON document ignored"));
    // Too short, null, and a declared length below the minimum.
    EXPECT_EQ(View(good.data(), 4).elementCount(), 0u);
    EXPECT_EQ(View(nullptr, 100).elementCount(), 0u);
    std::vector<uint8_t> bad = good;
    bad[0] = 3;
    bad[1] = bad[2] = bad[3] = 0;
    EXPECT_EQ(View(bad.data(), bad.size()).elementCount(), 0u);
    // An embedded string whose length runs past the document.
    bad = good;
    const std::size_t at = 4 + 1 + sizeof("ClassName");
    bad[at] = 0xff;
    EXPECT_EQ(View(bad.data(), bad.size()).elementCount(), 0u);
    // A longer buffer is fine: only the declared bytes are read.
    std::vector<uint8_t> padded = good;
    padded.resize(good.size() + 16, 0xee);
    EXPECT_EQ(View(padded.data(), padded.size()).getString("ClassName", ""), "Building");
}

TEST(BsonViewTest, HolderKeepsBytesAlive)
{
    auto bytes = std::make_shared<std::vector<uint8_t>>(record().bytes);
    const View v(bytes->data(), bytes->size(), bytes);
    const ArrayView sub = v.getArray("sub");
    bytes.reset();
    EXPECT_EQ(sub.getInt("k", 0), 5);
    EXPECT_EQ(v.getString("ClassName", ""), "Building");
}
