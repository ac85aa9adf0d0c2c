#include <gtest/gtest.h>

#include <cmath>

#include "JsonTextForms.h"
#include "common/JSONNode.h"
#include "common/JSONText.h"

namespace {

JSONNode parse(std::string_view text)
{
    return JSONNode::adopt(jsonParse(text));
}

bool valid(std::string_view text)
{
    auto stripped = jsonStripWhitespaceToCString(text, false);
    return jsonIsValid(stripped.get());
}

void append(JSONNode& object, const JSONNode& member)
{
    object.detach();
    object.internal()->pushChild(member);
}

}  // namespace

TEST(JsonNodeTest, CopyOnWriteLeavesOtherHandles)
{
    JSONNode a = parse(R"({"x":1})");
    JSONNode b = a;
    EXPECT_EQ(a.internal()->mRefCount, 2u);
    append(b, JSONNode("y", int64_t(2)));
    EXPECT_EQ(a.internal()->mRefCount, 1u);
    EXPECT_EQ(b.internal()->mRefCount, 1u);
    EXPECT_EQ(compact(a), R"({"x":1})");
    EXPECT_EQ(compact(b), R"({"x":1,"y":2})");
}

TEST(JsonNodeTest, ObjectsSortOnFirstLookupArraysNever)
{
    JSONNode object(kJSONObject);
    append(object, JSONNode("b", int64_t(1)));
    append(object, JSONNode("a", int64_t(2)));
    EXPECT_EQ(compact(object), R"({"b":1,"a":2})");
    EXPECT_EQ(object.findChild("zzz"), object.end());
    EXPECT_EQ(compact(object), R"({"a":2,"b":1})");

    JSONNode array = parse(R"(["b","a","c"])");
    array.begin();
    EXPECT_EQ(array.findChild("x"), array.end());
    EXPECT_EQ(compact(array), R"(["b","a","c"])");
    EXPECT_EQ(array.childAt(1).text(), "a");

    // Bytewise order, shorter first on a common prefix.
    JSONNode names = parse(R"({"b":0,"a":0,"B":0,"ab":0,"\u00e9":0})");
    std::vector<std::string> order;
    for (JSONNode** it = names.begin(); it != names.end(); ++it) order.push_back((*it)->name());
    EXPECT_EQ(order, (std::vector<std::string>{"B", "a", "ab", "b", "\xC3\xA9"}));
}

TEST(JsonNodeTest, EraseDownToEmpty)
{
    JSONNode object = parse(R"({"only":true})");
    JSONNode** slot = object.findChildForWrite("only");
    ASSERT_NE(slot, object.end());
    JSONNode** next = object.eraseChild(slot);
    EXPECT_EQ(next, object.end());
    EXPECT_EQ(object.size(), 0u);
    EXPECT_EQ(object.internal()->mChildren->mCapacity, 0u);
    append(object, JSONNode("n", int64_t(1)));
    EXPECT_EQ(object.internal()->mChildren->mCapacity, 8u);
    for (int i = 0; i < 8; ++i) append(object, JSONNode(std::to_string(i), int64_t(i)));
    EXPECT_EQ(object.internal()->mChildren->mCapacity, 16u);
}

TEST(JsonNodeTest, Conversions)
{
    struct Case {
        const char* member;
        int64_t integer;
        double number;  // NaN compared as NaN
        bool flag;
    } cases[] = {
        {R"("42.9")", 42, 42.9, false}, {R"("-3.7")", -3, -3.7, false}, {R"("x")", 0, NAN, false},
        {R"("12ab")", 12, 12, false},   {R"(" 1")", 0, NAN, false},     {"0.000001", 0, 0.000001, false},
        {"0.00001", 0, 0.00001, true},  {"-7.9", -7, -7.9, true},       {"true", 1, 1.0, true},
        {"null", 0, 0.0, false},        {"[1]", 0, 0.0, false},         {"1e400", INT64_MAX, INFINITY, true},
    };
    for (const auto& c : cases) {
        JSONNode object = parse(std::string("{\"v\":") + c.member + "}");
        const JSONNode& v = **object.findChild("v");
        EXPECT_EQ(v.asInteger(), c.integer) << c.member;
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(v.asDouble())) << c.member;
        else
            EXPECT_DOUBLE_EQ(v.asDouble(), c.number) << c.member;
        EXPECT_EQ(v.asBool(), c.flag) << c.member;
    }
}

TEST(JsonNodeTest, AsObjectOfArrayIsACopy)
{
    JSONNode array = parse("[1,2]");
    JSONNode object = array.asObject();
    EXPECT_EQ(object.type(), kJSONObject);
    EXPECT_EQ(array.type(), kJSONArray);
    EXPECT_EQ(object.size(), 2u);
    for (JSONNode** it = object.begin(); it != object.end(); ++it) EXPECT_EQ((*it)->name(), "");
    EXPECT_EQ(compact(array), "[1,2]");
    EXPECT_EQ(JSONNode("s", "x").asObject().size(), 0u);
}

TEST(JsonNodeTest, IntegerTextKeepsExactDigits)
{
    JSONNode n("n", int64_t(9007199254740993));
    EXPECT_EQ(n.text(), "9007199254740993");
    EXPECT_EQ(n.asInteger(), 9007199254740992);
}

TEST(JsonNodeTest, CloneSharesNothing)
{
    JSONNode original = parse(R"({"a":{"b":[1,2]}})");
    (*original.findChild("a"))->begin();  // decode two levels
    JSONNode copy = original.uniqueCopy();
    JSONNode& a = **copy.findChildForWrite("a");
    append(a, JSONNode("c", true));
    EXPECT_EQ(compact(original), R"({"a":{"b":[1,2]}})");
    EXPECT_EQ(compact(copy), R"({"a":{"b":[1,2],"c":true}})");
}

TEST(JsonTextTest, Validation)
{
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"[1 2]", true},      {"[t r u e]", true},    {"[1,]", true},         {R"({"a":1,})", false},
        {R"({"a":1,b:2})", false}, {"1", false},      {R"("s")", false},      {"true", false},
        {"{}", true},         {"[]", true},           {"{} ", true},          {"{}x", false},
        {"[00]", true},       {"[1.]", true},         {"[-]", true},          {"[1e+]", true},
        {"[-.5]", false},     {"[1e]", false},        {"[tru]", false},       {R"(["\q"])", false},
        {R"(["\u12G4"])", false}, {R"(["\u12aF\/"])", true}, {"[", false},  {R"({"a")", false},
        {R"({"a":})", false}, {R"(["a)", false},     {"[1,", false},         {"", false},
        {"[1.2.3]", false},   {"[{}]", true},         {R"([{"a":[]}])", true}, {"[{]", false},
    };
    for (const auto& c : cases) EXPECT_EQ(valid(c.text), c.ok) << c.text;
    EXPECT_TRUE(valid(std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']')));
    EXPECT_FALSE(valid(std::string(kJsonMaxDepth + 1, '[') + std::string(kJsonMaxDepth + 1, ']')));
    EXPECT_FALSE(valid(std::string(200000, '[')));
}

TEST(JsonTextTest, StrippedNumbersAndLiterals)
{
    JSONNode a = parse("[1 2, t r u e]");
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a.childAt(0).asInteger(), 12);
    EXPECT_TRUE(a.childAt(1).asBool());
}

TEST(JsonTextTest, TrailingCommaGivesEmptyNumber)
{
    JSONNode a = parse("[1,]");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a.childAt(1).type(), kJSONNumber);
    EXPECT_TRUE(std::isnan(a.childAt(1).asDouble()));
    EXPECT_EQ(compact(a), "[1,]");
}

TEST(JsonTextTest, BareRootParsesAsNull)
{
    JSONNode n = parse("42");
    EXPECT_EQ(n.type(), kJSONNull);
    EXPECT_EQ(n.text(), "");
}

TEST(JsonTextTest, EscapesOnReadAndWrite)
{
    JSONNode o = parse(R"({"a":"x\/y","b":"x/y","c":"\u00e9","d":"\ud83d\ude00","e":"q\"q","f":"\ud83dA","g":"\ud83d\u0041"})");
    EXPECT_EQ((*o.findChild("a"))->text(), "x/y");
    EXPECT_EQ((*o.findChild("c"))->text(), "\xC3\xA9");
    EXPECT_EQ((*o.findChild("d"))->text(), "\xF0\x9F\x98\x80");
    EXPECT_EQ((*o.findChild("e"))->text(), "q\"q");
    EXPECT_EQ((*o.findChild("f"))->text(), "\xED\xA0\xBD" "A");
    EXPECT_EQ((*o.findChild("g"))->text(), "A");
    EXPECT_EQ(compact(o),
              "{\"a\":\"x\\/y\",\"b\":\"x/y\",\"c\":\"\xC3\xA9\",\"d\":\"\xF0\x9F\x98\x80\",\"e\":\"q\\\"q\","
              "\"f\":\"\xED\xA0\xBD" "A\",\"g\":\"A\"}");
    JSONNode set("k", "a/b\"\\\n\t\b\f\r\x01");
    JSONNode wrapper(kJSONObject);
    append(wrapper, set);
    EXPECT_EQ(compact(wrapper), R"({"k":"a\/b\"\\\n\t\b\f\r)" "\x01\"}");
}

TEST(JsonTextTest, EscapedQuotesSurviveRawWrite)
{
    const std::string text = R"({"n\"m":"v\"w","raw":"a)" "\x01" R"(b","k":"\\"})";
    JSONNode o = parse(text);
    EXPECT_EQ(compact(o), text);  // undecoded root
    o.begin();
    EXPECT_EQ(compact(o), R"({"k":"\\","n\"m":"v\"w","raw":"a)" "\x01" R"(b"})");
    EXPECT_EQ((*o.findChild("n\"m"))->text(), "v\"w");
    EXPECT_EQ((*o.findChild("raw"))->text(), "a\x01" "b");
}

TEST(JsonTextTest, NumberTexts)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {5, "5"},          {-5, "-5"},           {0.5, "0.5"},           {1.25, "1.25"},  {1e-7, "0"},
        {2.000004, "2"},   {2.999999, "2.999999"}, {2.9999999, "3"},     {-2.5, "-2.5"},  {1e19, "10000000000000000000"},
        {-0.0, "0"},       {1e100, "1e+100"}, {-1.5e300, "-1.5e+300"}, {NAN, "null"}, {INFINITY, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonTextFromDouble(c.value), c.text) << c.value;
    EXPECT_EQ(jsonTextFromInteger(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(jsonTextFromUnsigned(UINT64_MAX), "18446744073709551615");

    JSONNode parsed = parse("[1.50,1e2,-0.25,2E-2]");
    EXPECT_EQ(compact(parsed), "[1.50,1e2,-0.25,2E-2]");
    EXPECT_DOUBLE_EQ(parsed.childAt(0).asDouble(), 1.5);
    EXPECT_DOUBLE_EQ(parsed.childAt(1).asDouble(), 100);
    EXPECT_DOUBLE_EQ(parsed.childAt(3).asDouble(), 0.02);
    EXPECT_EQ(compact(parsed), "[1.50,1e2,-0.25,2E-2]");
    EXPECT_EQ(jsonTextToDouble("0.1"), 0.1);
    EXPECT_EQ(jsonTextToDouble("007"), 0.0);
    EXPECT_TRUE(std::isnan(jsonTextToDouble("")));
}

TEST(JsonTextTest, IndentedLayout)
{
    JSONNode o = parse(R"({"a":1,"b":[true],"c":[],"d":{}})");
    EXPECT_EQ(indented(o), "{\n\t\"a\" : 1,\n\t\"b\" : [\n\t\ttrue\n\t],\n\t\"c\" : [],\n\t\"d\" : {}\n}");
    EXPECT_EQ(indented(parse("[]")), "[]");
    std::string deep(30, '[');
    deep += std::string(30, ']');
    std::string out = indented(parse(deep));
    EXPECT_NE(out.find(std::string(29, '\t') + "[]"), std::string::npos);
}
