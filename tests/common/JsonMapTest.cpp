#include <gtest/gtest.h>

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>
#include <cmath>
#include <stdexcept>

#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/JsonTraitsChrono.h"
#include "support/LogCapture.h"

using namespace Vrn;
using Vrn::TestSupport::LogCapture;

namespace {

struct Point {
    float x, y, z;
    Point(float a, float b, float c) : x(a), y(b), z(c) {}
};
struct Rgba {
    uint8_t r, g, b, a;
    Rgba(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
};

}  // namespace

namespace Vrn {
template <>
struct JsonTraits<Point> : JsonVectorTraits<Point, 3> {};
template <>
struct JsonTraits<Rgba> : JsonColorTraits<Rgba, 4> {};
}  // namespace Vrn

TEST(JsonMapTest, ConstructionFromText)
{
    LogCapture log;
    EXPECT_TRUE(JsonMap("").isEmpty());
    EXPECT_TRUE(JsonMap("[1]").isEmpty());
    EXPECT_TRUE(JsonArray(R"({"a":1})").isEmpty());
    EXPECT_TRUE(log.lines().empty());

    EXPECT_TRUE(JsonMap("{").isEmpty());
    EXPECT_TRUE(log.contains("Failed to construct JsonMap from string {"));
    EXPECT_TRUE(JsonArray("[1,,]").isEmpty());
    EXPECT_TRUE(log.contains("Failed to construct JsonArray from string [1,,]"));

    EXPECT_EQ(JsonMap(R"( { "a" : [ 1 , 2 ] } )").toJsonString(), R"({"a":[1,2]})");
    EXPECT_EQ(JsonArray("[1, \"x\"]").getSize(), 2u);
}

TEST(JsonMapTest, SizeLimit)
{
    LogCapture log;
    std::string text = "{\"a\":\"" + std::string(67108864 - 8, 'x') + "\"}";
    ASSERT_EQ(text.size(), 67108864u);
    EXPECT_EQ(JsonMap(text).getString("a").size(), 67108864u - 8);
    EXPECT_TRUE(log.lines().empty());
    text.insert(6, "y");
    EXPECT_TRUE(JsonMap(text).isEmpty());
    EXPECT_TRUE(log.contains("Failed to construct JsonMap from string {\"a\":\"yxxx"));
}

TEST(JsonMapTest, NodeOfWrongTypeLogs)
{
    LogCapture log;
    EXPECT_TRUE(JsonMap(JSONNode(kJSONArray)).isEmpty());
    EXPECT_TRUE(log.contains("JsonMap::JsonMap with mValue failed; expected type 5 got 4"));
    EXPECT_TRUE(JsonArray(JSONNode(kJSONNull)).isEmpty());
    EXPECT_TRUE(log.contains("JsonArray::JsonArray with mValue failed; expected type 4 got 0"));
}

TEST(JsonMapTest, GettersNeverConvertAcrossTypes)
{
    const JsonMap m(R"({"s":"5","n":1,"f":7.9,"g":-7.9,"b":true,"big":1e30,"o":{"k":"v"},"a":[1,"x",2.5,true]})");
    EXPECT_EQ(m.getIntOr("s", -1), -1);
    EXPECT_EQ(m.getBoolOr("n", false), false);
    EXPECT_EQ(m.getIntOr("b", -1), -1);
    EXPECT_EQ(m.getIntOr("f", 0), 7);
    EXPECT_EQ(m.getIntOr("g", 0), -7);
    EXPECT_EQ(m.getInt64Or("big", 0), INT64_MAX);
    EXPECT_FLOAT_EQ(m.getFloatOr("f", 0), 7.9f);
    EXPECT_EQ(m.getStringOr("n", "dflt"), "dflt");
    EXPECT_EQ(m.getStringOr("s", "dflt"), "5");
    const std::string fallback = "fb";
    EXPECT_EQ(&m.getStringOr("zz", fallback), &fallback);
    EXPECT_EQ(&m.getString("zz"), &m.getString("other"));
    EXPECT_EQ(m.getString("zz"), "");
    EXPECT_EQ(m.getMap("o").getString("k"), "v");
    EXPECT_TRUE(m.getMap("a").isEmpty());
    EXPECT_EQ(m.getArray("a").getSize(), 4u);
    EXPECT_EQ(m.getStringList("a"), (std::vector<std::string>{"x"}));
    EXPECT_EQ(m.getIntList("a"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(m.getFloatList("a"), (std::vector<float>{1.f, 2.5f}));
    EXPECT_TRUE(m.getIntList("o").empty());
    EXPECT_EQ(m.getOr<boost::optional<int>>("n", boost::none), boost::optional<int>(1));
    EXPECT_EQ(m.getOr<boost::optional<int>>("s", boost::none), boost::none);
    EXPECT_EQ(m.getType("f"), JsonValueType::Float);
    EXPECT_EQ(m.getType("n"), JsonValueType::Integer);
    EXPECT_EQ(m.getType("big"), JsonValueType::Float);
    EXPECT_EQ(m.getType("o"), JsonValueType::Object);
    EXPECT_EQ(m.getType("zz"), JsonValueType::Null);
}

TEST(JsonMapTest, WritesNeverReachOtherHandles)
{
    JsonMap a(R"({"x":1,"sub":{"k":1}})");
    JsonMap b = a;
    b.setInt("x", 2);
    EXPECT_EQ(a.getIntOr("x", 0), 1);
    EXPECT_EQ(b.getIntOr("x", 0), 2);

    JsonMap sub = a.getMap("sub");
    sub.setInt("k", 9);
    EXPECT_EQ(a.toJsonString(), R"({"sub":{"k":1},"x":1})");
    a.replaceOrAdd("sub", sub);
    EXPECT_EQ(a.getMap("sub").getIntOr("k", 0), 9);
    sub.setInt("k", 10);
    EXPECT_EQ(a.getMap("sub").getIntOr("k", 0), 9);
}

TEST(JsonMapTest, SetterOrderAndReplacement)
{
    JsonMap two;
    two.setInt("b", 1);
    two.setInt("a", 2);
    EXPECT_EQ(two.toJsonString(), R"({"b":1,"a":2})");
    JsonMap three;
    three.setInt("b", 1);
    three.setInt("a", 2);
    three.setInt("c", 3);
    EXPECT_EQ(three.toJsonString(), R"({"a":2,"b":1,"c":3})");
    three.setString("b", "s/t");
    three.setBool("d", true);
    three.setUnsigned("e", 18446744073709551615ull);
    three.setDouble("f", 0.25);
    three.setCString("g", "\"q\"");
    EXPECT_EQ(three.toJsonString(), R"({"a":2,"b":"s\/t","c":3,"d":true,"e":-1,"f":0.25,"g":"\"q\""})");
    JsonMap parsed(three.toJsonString());
    EXPECT_EQ(parsed.getString("g"), "\"q\"");
    three.erase("b");
    three.erase("nothing");
    EXPECT_EQ(three.getKeys(), (std::vector<std::string>{"a", "c", "d", "e", "f", "g"}));
    three.set("m", std::map<std::string, uint64_t>{{"y", 2}, {"x", 1}});
    EXPECT_EQ(three.getMap("m").toJsonString(), R"({"x":1,"y":2})");
}

TEST(JsonMapTest, ClearLeavesEmptyMapShared)
{
    JsonMap empty;
    JsonMap copy = empty;
    empty.clear();
    EXPECT_EQ(empty.node().internal(), copy.node().internal());
    JsonMap m(R"({"a":1})");
    JsonMap keep = m;
    m.clear();
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(keep.getIntOr("a", 0), 1);
}

TEST(JsonMapTest, NonFiniteNumbersAreRefused)
{
    LogCapture log;
    JsonMap m(R"({"a":1})");
    EXPECT_THROW(m.setFloat("a", NAN), std::runtime_error);
    EXPECT_TRUE(log.contains("Can't store NaN as a JSON number"));
    EXPECT_THROW(m.setDouble("b", -INFINITY), std::runtime_error);
    EXPECT_TRUE(log.contains("Can't store Inf as a JSON number"));
    EXPECT_EQ(m.toJsonString(), R"({"a":1})");
    JsonArray a;
    EXPECT_THROW(a.pushBack(INFINITY), std::runtime_error);
    EXPECT_TRUE(a.isEmpty());
}

TEST(JsonMapTest, KeysInByteOrder)
{
    const JsonMap m(R"({"b":1,"a":2,"B":3})");
    EXPECT_EQ(m.getKeys(), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(m.getValues().toJsonString(), "[3,2,1]");
}

TEST(JsonMapTest, ReKeyingByField)
{
    const JsonArray source(R"([{"id":"x","v":1},{"id":"x","v":2},{"v":3},5,{"id":7}])");
    const JsonMap keyed(source, "id");
    EXPECT_EQ(keyed.toJsonString(), R"({"x":{"id":"x","v":2}})");
}

TEST(JsonMapTest, Merge)
{
    const JsonMap other(R"({"a":{"b":1},"l":[2],"n":"new","t":5})");
    JsonMap plain(R"({"a":{"c":0},"l":[1],"t":{"x":1}})");
    JsonMap appended = plain;
    plain.merge(other, false);
    EXPECT_EQ(plain.toJsonString(), R"({"a":{"c":0,"b":1},"l":[2],"t":5,"n":"new"})");
    appended.merge(other, true);
    EXPECT_EQ(appended.getArray("l").toJsonString(), "[1,2]");
    EXPECT_EQ(appended.getMap("a").getKeys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(other.toJsonString(), R"({"a":{"b":1},"l":[2],"n":"new","t":5})");
    appended.getArray("l");
    plain.setInt("t", 6);
    EXPECT_EQ(other.getIntOr("t", 0), 5);
}

TEST(JsonMapTest, PathLookup)
{
    const JsonMap m(R"({"a":{"b":12,"s":"x","t":true,"arr":[1]},"e":{}})");
    EXPECT_EQ(m.getStringAtPath("a.b", "d"), "12");
    EXPECT_EQ(m.getStringAtPath("a.s", "d"), "x");
    EXPECT_EQ(m.getStringAtPath("a.t", "d"), "true");
    EXPECT_EQ(m.getStringAtPath("e.b", "d"), "d");
    EXPECT_EQ(m.getStringAtPath("a.arr.0", "d"), "d");
    EXPECT_EQ(m.getStringAtPath("zz", "d"), "d");
}

TEST(JsonMapTest, PathLookupAsIntegerAndBool)
{
    const JsonMap m(R"({"a":{"n":12.9,"neg":-3,"s":"7","t":true,"f":false,"z":0,"o":{"deep":{"x":5}}},"top":1})");
    struct Case {
        const char* path;
        int64_t integer;
        bool boolean;
    };
    // Missing members on the way or at the end give the defaults (0, false).
    const Case cases[] = {
        {"a.n", 12, true},  {"a.neg", -3, true}, {"a.s", 7, false},    {"a.t", 1, true},
        {"a.f", 0, false},  {"a.z", 0, false},   {"a.o.deep.x", 5, true}, {"top", 1, true},
        {"a.missing", 0, false}, {"nope.x", 0, false}, {"top.x", 0, false}, {"a.o", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.getIntAtPath(c.path), c.integer) << c.path;
        EXPECT_EQ(m.getBoolAtPath(c.path), c.boolean) << c.path;
    }
    EXPECT_EQ(m.getIntAtPath("a.missing", 42), 42);
    EXPECT_TRUE(m.getBoolAtPath("x.y", true));
    EXPECT_FALSE(m.getBoolAtPath("a.f", true));
}

TEST(JsonMapTest, CollectStrings)
{
    const JsonMap m(R"({"x":["a.png",{"y":"b.png"}],"z":"c.jpg","w":"a.png","b.png":1})");
    EXPECT_EQ(m.collectStrings({".png"}), (std::set<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(m.collectStrings({".jpg", "b."}), (std::set<std::string>{"b.png", "c.jpg"}));
}

TEST(JsonMapTest, CompositeTraits)
{
    LogCapture log;
    const JsonMap m(R"({"p":[1,2.5,-3,9],"short":[1,2],"c":[300,-4,"x",7],"d":90,"ds":"1m30"})");
    const Point p = m.getOr<Point>("p", Point(0, 0, 0));
    EXPECT_FLOAT_EQ(p.y, 2.5f);
    EXPECT_FLOAT_EQ(p.z, -3.f);
    EXPECT_THROW(m.getOr<Point>("short", Point(0, 0, 0)), std::runtime_error);
    EXPECT_TRUE(log.contains("Constructing a point with less than 3 elements. [node=short]"));
    const Rgba c = m.getOr<Rgba>("c", Rgba(0, 0, 0, 0));
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 7);
    EXPECT_THROW(m.getOr<Rgba>("short", Rgba(0, 0, 0, 0)), std::runtime_error);
    EXPECT_TRUE(log.contains("Constructing a color with less than 4 elements. [node=short]"));

    EXPECT_EQ(m.getOr<std::chrono::seconds>("d", {}), std::chrono::seconds(90));
    EXPECT_EQ(m.getOr<std::chrono::milliseconds>("d", {}), std::chrono::milliseconds(90000));
    auto saved = Hooks::registry().parseDuration;
    Hooks::registry().parseDuration = [](std::string_view text) -> int32_t { return text == "1m30" ? 90 : -1; };
    EXPECT_EQ(m.getOr<std::chrono::seconds>("ds", {}), std::chrono::seconds(90));
    Hooks::registry().parseDuration = saved;
    EXPECT_EQ(m.getOr<std::chrono::seconds>("p", std::chrono::seconds(4)), std::chrono::seconds(4));
}

TEST(JsonArrayTest, IndexChecksLog)
{
    LogCapture log;
    const JsonArray a(R"(["a",1,2.5,2.0,true])");
    EXPECT_EQ(a.getStringOr(5, "fb"), "fb");
    EXPECT_TRUE(log.contains("Asked for value at JsonArray index 5, out of bounds"));
    log.clear();
    EXPECT_EQ(a.getNumberOr(0, -1), -1);
    EXPECT_TRUE(log.contains("Asked for unexpected type at JsonArray index 0"));
    log.clear();
    EXPECT_EQ(a.getType(5), JsonValueType::Null);
    EXPECT_EQ(a.getType(2), JsonValueType::Float);
    EXPECT_EQ(a.getType(3), JsonValueType::Integer);
    EXPECT_EQ(a.getType(4), JsonValueType::Bool);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(a.getString(0), "a");
    EXPECT_EQ(a.getUInt32Or(1, 0), 1u);
    EXPECT_TRUE(a.getBoolOr(4, false));
    EXPECT_TRUE(a.getMap(0).isEmpty());
}

TEST(JsonArrayTest, SetAtAndPushBack)
{
    LogCapture log;
    JsonArray a(R"(["a","b","c"])");
    JsonArray shared = a;
    a.setAt(3, "x");
    EXPECT_TRUE(log.contains("Asked for value at JsonArray index 3, out of bounds"));
    EXPECT_EQ(a.toJsonString(), R"(["a","b","c"])");
    a.setAt(0, "z");
    EXPECT_EQ(a.toJsonString(), R"(["z","b","c"])");
    EXPECT_EQ(shared.toJsonString(), R"(["a","b","c"])");

    JsonArray b;
    JsonMap m;
    m.setInt("k", 1);
    b.pushBack(m);
    b.pushBack(std::string("s"));
    b.pushBack("c");
    b.pushBack(int32_t(-3));
    b.pushBack(uint64_t(4));
    b.pushBack(1.5f);
    b.pushBack(false);
    b.pushBack(shared);
    m.setInt("k", 2);
    EXPECT_EQ(b.toJsonString(), R"([{"k":1},"s","c",-3,4,1.5,false,["a","b","c"]])");
}

TEST(JsonArrayTest, StringsSearchesAndFilters)
{
    const JsonArray a(R"(["a",1,"b"])");
    EXPECT_EQ(a.getStrings(), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(a.getStringsAsList().size(), 3u);
    const JsonMap holder(R"({"l":["a",1,"b"]})");
    EXPECT_EQ(holder.getStringList("l"), (std::vector<std::string>{"a", "b"}));

    const JsonArray objects(R"([{"id":"x","n":1},{"id":2},5,{"n":2,"id":"y"},{"id":"x","n":3}])");
    EXPECT_EQ(objects.getMemberStrings("id"), (std::vector<std::string>{"x", "", "y", "x"}));
    EXPECT_EQ(objects.findMap("id", "y").getIntOr("n", 0), 2);
    EXPECT_EQ(objects.findMap("id", 2).getType("id"), JsonValueType::Integer);
    EXPECT_TRUE(objects.findMap("id", "none").isEmpty());
    const JsonArray xs = objects.filter("id", "x");
    EXPECT_EQ(xs.toJsonString(), R"([{"id":"x","n":1},{"id":"x","n":3}])");
}
