#include <gtest/gtest.h>

#include "common/StringUtils.h"
#include "common/UrlTemplate.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class UrlTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& sources = UrlTemplate::clientSources();
        sources.deviceInfo = [] {
            return JsonMap(R"({"device_id": "DEV-1", "device_model": "x86_64", "os_type": "Linux", "os_version": "6.1",
                "locale": "fr_CA", "timezone_gmt_offset": -18000, "software_version": "2.3"})");
        };
        sources.displayName = [] { return std::string("Campus Heroes"); };
        sources.bundleId = [] { return std::string("com.example.heroes"); };
    }
    void TearDown() override { UrlTemplate::clientSources() = {}; }
    TestSupport::LogCapture m_log;
};

TEST_F(UrlTemplateTest, UrlEncodeKeepsUnreservedBytesOnly)
{
    EXPECT_EQ(StringUtils::urlEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(StringUtils::urlEncode("a b/c?d=é%"), "a%20b%2fc%3fd%3d%c3%a9%25");
    EXPECT_EQ(StringUtils::urlEncode(std::string("\0\xff", 2)), "%00%ff");
}

TEST_F(UrlTemplateTest, PlainLinksAndLabels)
{
    for (const char* link : {"", "https://example.com/a?b=c", " {not first"}) {
        EXPECT_EQ(UrlTemplate::expand(link), link);
        EXPECT_EQ(UrlTemplate::trackingLabel(link), link);
    }
    EXPECT_EQ(UrlTemplate::trackingLabel(R"({"r": "promo", "url_template": "x"})"), "promo");
    EXPECT_EQ(UrlTemplate::trackingLabel(R"({"url_template": "x"})"), "");
    EXPECT_EQ(UrlTemplate::expand("{not json"), "");
    EXPECT_EQ(UrlTemplate::expand(R"({"cid": "1"})"), "");
}

TEST_F(UrlTemplateTest, FillPlaceholders)
{
    JsonMap plain(R"({"q": "a b", "n": 5})");
    const JsonMap encoded = UrlTemplate::encodeValues(plain);
    EXPECT_EQ(encoded.toJsonString(), R"({"q":"a%20b"})");
    const struct {
        const char *templateText, *expected;
    } cases[] = {
        {"s?q={q}", "s?q=a b"},
        {"s?q={q-raw}&t", "s?q=a%20b&t"},
        {"{colour}/{n}/{n-raw}", "colour/n/n-raw"},
        {"no placeholders", "no placeholders"},
        {"a{q}b{unclosed", "aa bb"},
        {"{defaults}", "q=a%20b"},
        {"{}", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlTemplate::fill(c.templateText, plain, encoded), c.expected) << c.templateText;
}

TEST_F(UrlTemplateTest, ExpandWithClientParametersAndDigest)
{
    const std::string link = R"({"url_template": "https://h.example/p?{defaults}&label={r-raw}&os={os}",
        "secret": "s3cret", "cid": "C7", "r": "news feed", "os": "mine", "h": "given", "n": 3})";
    const std::string url = UrlTemplate::expand(link);
    const JsonMap params = UrlTemplate::clientParameters();
    const std::string digest = StringUtils::md5Hex(std::string("C7DEV-1s3cret"));
    const std::string expected = "https://h.example/p?bundle_display_name=Campus%20Heroes&cid=C7&client_ts=" +
                                 params.getString("client_ts") +
                                 "&client_version=2.3&device_model=x86_64&h=" + digest +
                                 "&locale=fr_CA&os=Linux&os_version=6.1&r=news%20feed"
                                 "&source_bundle=com.example.heroes&tz_gmt_offset=-18000&udid=DEV-1"
                                 "&label=news%20feed&os=Linux";
    // The clock may tick between the two calls.
    EXPECT_EQ(StringUtils::replaceAll(url, "client_ts=" + params.getString("client_ts"), "client_ts=T"),
              StringUtils::replaceAll(expected, "client_ts=" + params.getString("client_ts"), "client_ts=T"));
    EXPECT_EQ(url.find("s3cret"), std::string::npos);
}

TEST_F(UrlTemplateTest, MissingSourcesGiveEmptyValues)
{
    UrlTemplate::clientSources() = {};
    const JsonMap params = UrlTemplate::clientParameters();
    EXPECT_EQ(params.getString("udid"), "");
    EXPECT_EQ(params.getString("tz_gmt_offset"), "0");
    EXPECT_EQ(params.getString("source_bundle"), "");
    EXPECT_EQ(UrlTemplate::expand(R"({"url_template": "{h}"})"), StringUtils::md5Hex(std::string()));
}

TEST_F(UrlTemplateTest, QueryStringSkipsOtherTypes)
{
    EXPECT_EQ(UrlTemplate::toQueryString(JsonMap(R"({"b": "2 3", "a": "1", "c": true, "d": {"e": "f"}})")), "a=1&b=2 3");
    EXPECT_EQ(UrlTemplate::toQueryString(JsonMap()), "");
}

}  // namespace
