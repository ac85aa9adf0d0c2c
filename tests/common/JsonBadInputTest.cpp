// JSON text that once broke the reader or the writer: validation and parsing agree on where
// the text ends, and what is written reads back to the same value.

#include <gtest/gtest.h>

#include <string>

#include "JsonTextForms.h"
#include "common/JSONText.h"
#include "common/JsonMap.h"
#include "support/LogCapture.h"

namespace {

using Vrn::JsonArray;
using Vrn::JsonMap;

TEST(JsonBadInputTest, NulAfterTheRootIsRefused)
{
    Vrn::TestSupport::LogCapture log;
    // "[]", a NUL, then more text that the parse once kept and the writer copied out.
    const std::string array("[]\0\"x\"]", 7);
    const JsonArray parsed(array);
    EXPECT_TRUE(parsed.isEmpty());
    EXPECT_EQ(parsed.toJsonString(), "[]");
    EXPECT_EQ(jsonParseValidated(array), nullptr);
    EXPECT_TRUE(log.contains("Failed to construct JsonArray from string"));

    const std::string object("{\"a\":1}\0{\"b\":2}", 15);
    EXPECT_EQ(jsonParseValidated(object), nullptr);
    EXPECT_EQ(JsonMap(object).toJsonString(), "{}");
    // Trailing whitespace still ends the text as before.
    EXPECT_EQ(JsonMap("{\"a\":1} \n").getIntOr("a", 0), 1);
}

TEST(JsonBadInputTest, DecodedNulIsWrittenAsAnEscape)
{
    const JsonArray parsed(R"(["\u0000"])");
    ASSERT_EQ(parsed.getString(0), std::string(1, '\0'));
    // The undecoded array writes its raw text; once read, the decoded value is escaped.
    const std::string written = parsed.toJsonString();
    EXPECT_EQ(written, R"(["\u0000"])");
    const JsonArray again(written);
    ASSERT_EQ(again.getSize(), 1u);
    EXPECT_EQ(again.getString(0), std::string(1, '\0'));

    JsonMap map;
    map.setString(std::string("k\0ey", 4), std::string("a\0b", 3));
    const std::string mapText = map.toJsonString();
    EXPECT_EQ(mapText, R"({"k\u0000ey":"a\u0000b"})");
    EXPECT_EQ(JsonMap(mapText).getString(std::string("k\0ey", 4)), std::string("a\0b", 3));
}

}  // namespace
