// Parsed nodes read their raw text from the document's shared buffer: they must behave exactly
// as nodes holding their own copy, and outlive or survive changes to the nodes around them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "JsonTextForms.h"
#include "common/JSONText.h"
#include "common/JsonMap.h"

namespace {

using Vrn::JsonArray;
using Vrn::JsonMap;

// A tree split with the copying splitter at the root; deeper levels decode on their own.
JSONNode copiedTree(const std::string& text)
{
    const auto stripped = jsonStripWhitespaceToCString(text, true);
    const std::string_view raw(stripped.get());
    JSONNode root(raw[0] == '[' ? kJSONArray : kJSONObject);
    if (root.type() == kJSONArray)
        jsonParseArrayItems(root.internal(), raw);
    else
        jsonParseObjectMembers(root.internal(), raw);
    return root;
}

void expectSameTree(const JSONNode& a, const JSONNode& b, const std::string& where)
{
    ASSERT_EQ(a.type(), b.type()) << where;
    EXPECT_EQ(a.name(), b.name()) << where;
    ASSERT_EQ(a.size(), b.size()) << where;
    if (!jsonIsContainer(a.type())) {
        EXPECT_EQ(a.text(), b.text()) << where;
        const double x = a.asDouble();
        const double y = b.asDouble();
        if (std::isnan(x))
            EXPECT_TRUE(std::isnan(y)) << where;
        else
            EXPECT_EQ(x, y) << where;
        return;
    }
    for (uint64_t i = 0; i < a.size(); ++i)
        expectSameTree(a.childAt(i), b.childAt(i), where + "/" + std::to_string(i));
}

const std::vector<std::string> kDocuments = {
    R"({"a":[1,2,],"b":{},"c":[]})",
    R"({"s":"x,y]:}{[\"q\"","t":[[],[[]],{"k":[{}]}],"u":true,"n":null,"f":false})",
    "[1 2, t r u e, \"a b\", [ ] , { } ]",
    R"({"\u00e9\n":"\/\u00e9","x\"y":"a\"b","":1})",
    R"([-0.5e+3,0,01,1.,-,2e-,1.50])",
    R"({"a":{"b":{"c":[{"d":"e","c":[1,{"z":[]}]}],"a":2}},"b":[[[["deep"]]]]})",
    R"([{"id":"rec_1","levels":[1,2,3],"reward":{"type":"coins","bonus":[0.5,1.25]}},{"id":"rec_2"}])",
};

TEST(JsonSharedTextTest, SameTreeAsCopyingSplit)
{
    for (const std::string& text : kDocuments) {
        const JSONNode shared = (text[0] == '[') ? JsonArray(text).node() : JsonMap(text).node();
        const JSONNode unvalidated = JSONNode::adopt(jsonParse(text));
        const JSONNode copied = copiedTree(text);
        // Writing the parsed root before any read gives its stripped text back.
        const std::string whole = compact(shared);
        EXPECT_EQ(compact(unvalidated), whole) << text;
        ASSERT_GT(shared.size() + 1, 0u);  // splits the root
        ASSERT_GT(unvalidated.size() + 1, 0u);
        // Children still undecoded are written from the raw text.
        EXPECT_EQ(compact(shared), compact(copied)) << text;
        expectSameTree(shared, copied, text);
        expectSameTree(unvalidated, copied, text);
        EXPECT_EQ(indented(shared), indented(copied)) << text;
        EXPECT_EQ(indented(unvalidated), indented(copied)) << text;
    }
}

TEST(JsonSharedTextTest, ChildrenOutliveTheirDocument)
{
    JsonMap reward;
    JsonArray levels;
    std::string rawWrite;
    {
        const JsonMap config(R"({"records":[{"levels":[1,2,3],"reward":{"type":"co\"ins","bonus":[0.5,1.25]}}]})");
        const JsonMap record = config.getArray("records").getMap(0);
        reward = record.getMap("reward");
        levels = record.getArray("levels");
        rawWrite = reward.toJsonString();  // still undecoded: the raw text
    }
    EXPECT_EQ(rawWrite, R"({"type":"co\"ins","bonus":[0.5,1.25]})");
    EXPECT_EQ(reward.getString("type"), "co\"ins");
    EXPECT_EQ(reward.getFloatList("bonus"), (std::vector<float>{0.5f, 1.25f}));
    EXPECT_EQ(levels.getNumberOr(2, 0), 3);
    EXPECT_EQ(reward.toJsonString(), R"({"bonus":[0.5,1.25],"type":"co\"ins"})");
}

TEST(JsonSharedTextTest, ChangesAroundASharedChildLeaveItAlone)
{
    JsonMap config(R"({"a":{"x":[1,{"y":"z"}],"w":"text"},"b":[true,"s"]})");
    const JsonMap a = config.getMap("a");
    const JsonArray b = config.getArray("b");
    const JsonMap copy = config;

    config.setString("a", "replaced");
    config.erase("b");
    config.set("c", JsonMap(R"({"k":1})"));
    EXPECT_EQ(config.toJsonString(), R"({"a":"replaced","c":{"k":1}})");

    EXPECT_EQ(a.getArray("x").getMap(1).getString("y"), "z");
    EXPECT_EQ(a.getString("w"), "text");
    EXPECT_TRUE(b.getBoolOr(0, false));
    EXPECT_EQ(copy.getMap("a").getString("w"), "text");
    EXPECT_EQ(copy.toJsonString(), R"({"a":{"w":"text","x":[1,{"y":"z"}]},"b":[true,"s"]})");

    config.clear();
    EXPECT_EQ(b.getString(1), "s");
}

TEST(JsonSharedTextTest, CopiesOfUndecodedNodesDecodeOnTheirOwn)
{
    JSONNode copy;
    JSONNode asObject;
    {
        const JsonMap config(R"({"list":[{"n":1},[2,3],"four"],"m":{"k":"v"}})");
        JSONNode** list = config.node().findChild("list");
        ASSERT_NE(list, config.node().end());
        copy = (*list)->uniqueCopy();
        asObject = (*list)->asObject();
        JsonMap m = config.getMap("m");
        m.setString("k", "changed");  // detaches from the shared, undecoded member
        EXPECT_EQ(config.getMap("m").getString("k"), "v");
    }
    EXPECT_EQ(compact(copy), R"([{"n":1},[2,3],"four"])");
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.childAt(2).text(), "four");
    EXPECT_EQ(copy.childAt(1).childAt(1).asInteger(), 3);
    ASSERT_EQ(asObject.type(), kJSONObject);
    EXPECT_EQ(asObject.size(), 3u);
    for (JSONNode** it = asObject.begin(); it != asObject.end(); ++it) EXPECT_EQ((*it)->name(), "");
}

TEST(JsonSharedTextTest, ErasingAndAppendingParsedChildren)
{
    JsonArray items(R"([{"a":1},"two",3,[4],null])");
    JSONNode first = items.node().childAt(0);
    JSONNode node = items.node();
    node.detach();
    JSONNode** slot = node.begin();
    slot = node.eraseChild(slot + 1);
    EXPECT_EQ((*slot)->asInteger(), 3);
    node.internal()->pushChild(JSONNode("", "five"));
    while (node.size() > 1) node.eraseChild(node.begin());
    EXPECT_EQ(compact(node), R"(["five"])");
    EXPECT_EQ(items.toJsonString(), R"([{"a":1},"two",3,[4],null])");
    items = JsonArray();
    EXPECT_EQ(first.childAt(0).asInteger(), 1);
}

TEST(JsonSharedTextTest, NumbersReadInPlaceKeepTheirText)
{
    JsonMap config(R"({"a":1.50,"b":[2e1,-0.25],"c":7})");
    EXPECT_EQ(config.getDoubleOr("a", 0), 1.5);
    const JSONNode a = **config.node().findChild("a");
    const JSONNode copy = a.uniqueCopy();  // read, its text still in the buffer
    EXPECT_EQ(config.getArray("b").getDoubleOr(0, 0), 20.0);
    EXPECT_EQ(config.toJsonString(), R"({"a":1.50,"b":[2e1,-0.25],"c":7})");
    EXPECT_EQ(indented(config.node()), "{\n\t\"a\" : 1.50,\n\t\"b\" : [\n\t\t2e1,\n\t\t-0.25\n\t],\n\t\"c\" : 7\n}");
    EXPECT_EQ(a.text(), "1.50");
    config = JsonMap();
    EXPECT_EQ(copy.text(), "1.50");
    EXPECT_EQ(copy.asDouble(), 1.5);
    config.setInt("c", 3);
    EXPECT_EQ(config.toJsonString(), R"({"c":3})");

    // Unvalidated text whose last number runs into the end: read from its own copy as before.
    const JSONNode cut = JSONNode::adopt(jsonParse("[12"));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut.childAt(0).asDouble(), 1.0);
    EXPECT_EQ(cut.childAt(0).text(), "1");
}

TEST(JsonSharedTextTest, LookupsInAnyOrderFindTheFirstOfAName)
{
    const JsonMap map(R"({"d":4,"b":2,"a":1,"b":5,"c":3})");
    const JSONNode& node = map.node();
    JSONNode** firstB = node.findChild("b");
    for (const char* key : {"a", "b", "c", "d", "b", "a", "d", "c", "b", "x", "b"}) {
        JSONNode** slot = node.findChild(key);
        if (std::string_view(key) == "x") {
            EXPECT_EQ(slot, node.end());
            continue;
        }
        ASSERT_NE(slot, node.end()) << key;
        EXPECT_EQ((*slot)->name(), key);
        if (std::string_view(key) == "b") {
            EXPECT_EQ(slot, firstB);
        }
    }
    EXPECT_EQ(map.getIntOr("c", 0), 3);
    EXPECT_EQ(map.getIntOr("d", 0), 4);
}

TEST(JsonSharedTextTest, UnvalidatedTextNeverReadsOutOfBounds)
{
    // Results on such text are unspecified; decoding and writing must stay in bounds.
    for (const char* text : {"[1,[2,3", "{\"a\":[1}", "[]]]", "[\"abc", "{\"a\"", "{\"a\":", "[{]}", "{,}", "[[[",
                             "{\"a\":{\"b\":}", "[,,,]"}) {
        const JSONNode root = JSONNode::adopt(jsonParse(text));
        const std::string out = indented(root);
        (void)out;
    }
}

}  // namespace

namespace {

// Digits accumulated in a double one by one, as the number text rules read them.
double accumulatedInDouble(const std::string& digits, long exponent)
{
    double value = 0.0;
    for (char c : digits) value = value * 10.0 + (c - '0');
    if (exponent < 0) return value / std::pow(10.0, double(-exponent));
    return value * std::pow(10.0, double(exponent));
}

TEST(JsonSharedTextTest, LongNumbersReadAsDigitByDigit)
{
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        const int length = 1 + int(rng() % 24);
        std::string digits(1, char('1' + rng() % 9));
        while (int(digits.size()) < length) digits += char('0' + rng() % 10);
        const int fraction = int(rng() % 4) == 0 ? int(rng() % std::min(length, 23)) : 0;
        std::string text = digits;
        if (fraction) text.insert(text.size() - fraction, ".");
        EXPECT_EQ(jsonTextToDouble(text.c_str()), accumulatedInDouble(digits, -fraction)) << text;
    }
}

}  // namespace

namespace {

TEST(JsonSharedTextTest, NodesParsedOnAnEndedThreadStayUsable)
{
    std::string text = "{\"items\":[";
    for (int i = 0; i < 3000; ++i) text += (i ? "," : "") + std::string("{\"n\":") + std::to_string(i) + ",\"s\":\"x\"}";
    text += "]}";
    JsonArray items;
    JsonMap copy;
    std::thread worker([&] {
        const JsonMap config(text);
        items = config.getArray("items");
        items.getMap(0);  // decodes the array on this thread
        copy = JsonMap(config.node().uniqueCopy());
    });
    worker.join();
    ASSERT_EQ(items.getSize(), 3000u);
    int64_t sum = 0;
    for (std::size_t i = 0; i < items.getSize(); ++i) sum += items.getMap(i).getNumberOr("n", 0);
    EXPECT_EQ(sum, 2999 * 3000 / 2);
    EXPECT_EQ(copy.getArray("items").getMap(2999).getNumberOr("n", 0), 2999);
    items = JsonArray();
    EXPECT_EQ(copy.getArray("items").getSize(), 3000u);
}

}  // namespace
