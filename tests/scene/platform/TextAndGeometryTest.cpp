#include <gtest/gtest.h>

#include <vector>

#include "math/Plane.h"
#include "math/Ray.h"
#include "platform/ConvertUtf.h"
#include "platform/EngineUtils.h"
#include "platform/GeometryText.h"
#include "platform/UnicodeUtils.h"

namespace {

namespace su = sg::StringUtils;

sg::ConversionResult toUtf16(const std::vector<uint8_t>& in, std::vector<uint16_t>& out, size_t room,
                             sg::ConversionFlags flags = sg::strictConversion) {
    out.assign(room, 0);
    const uint8_t* source = in.data();
    uint16_t* target = out.data();
    auto result = sg::convertUtf8ToUtf16(&source, in.data() + in.size(), &target, out.data() + room, flags);
    out.resize(static_cast<size_t>(target - out.data()));
    return result;
}

TEST(ConvertUtf, ResultsOfTheReferenceConversions) {
    std::vector<uint16_t> out;
    EXPECT_EQ(toUtf16({0xF0, 0x9F, 0x98, 0x80}, out, 4), sg::conversionOK);
    EXPECT_EQ(out, (std::vector<uint16_t>{0xD83D, 0xDE00}));
    EXPECT_EQ(toUtf16({0x41, 0xE2, 0x82}, out, 4), sg::sourceExhausted);
    EXPECT_EQ(out, (std::vector<uint16_t>{0x41}));
    EXPECT_EQ(toUtf16({0x80}, out, 4), sg::sourceIllegal);
    EXPECT_EQ(toUtf16({0xF0, 0x9F, 0x98, 0x80}, out, 1), sg::targetExhausted);
    // Encoded surrogates: refused when strict, replaced when lenient.
    EXPECT_EQ(toUtf16({0xED, 0xA0, 0x80}, out, 4), sg::sourceIllegal);

    const uint16_t lone[2] = {0xD800, 0x41};
    const uint16_t* source = lone;
    uint8_t bytes[16];
    uint8_t* target = bytes;
    EXPECT_EQ(sg::convertUtf16ToUtf8(&source, lone + 2, &target, bytes + 16, sg::strictConversion), sg::sourceIllegal);
    source = lone;
    target = bytes;
    EXPECT_EQ(sg::convertUtf16ToUtf8(&source, lone + 1, &target, bytes + 16, sg::strictConversion),
              sg::sourceExhausted);
    EXPECT_EQ(source, lone);

    const uint8_t euro[3] = {0xE2, 0x82, 0xAC};
    uint32_t wide[2];
    const uint8_t* in = euro;
    uint32_t* wideOut = wide;
    EXPECT_EQ(sg::convertUtf8ToUtf32(&in, euro + 3, &wideOut, wide + 2, sg::strictConversion), sg::conversionOK);
    EXPECT_EQ(wide[0], 0x20ACu);

    EXPECT_TRUE(sg::isLegalUtf8Sequence(euro, 3));
    const uint8_t overlong[2] = {0xC0, 0x80};
    EXPECT_FALSE(sg::isLegalUtf8Sequence(overlong, 2));
    const uint8_t* position = euro;
    EXPECT_TRUE(sg::isLegalUtf8String(&position, euro + 3));
}

TEST(UnicodeUtils, Conversions) {
    std::u16string utf16 = u"keep";
    EXPECT_TRUE(su::utf8ToUtf16("", utf16));
    EXPECT_TRUE(utf16.empty());
    EXPECT_TRUE(su::utf8ToUtf16("\xC3\xA9", utf16));
    EXPECT_EQ(utf16, std::u16string(1, char16_t(0xE9)));
    EXPECT_FALSE(su::utf8ToUtf16("\xC3", utf16));
    EXPECT_EQ(utf16, std::u16string(1, char16_t(0xE9)));

    std::string utf8;
    EXPECT_TRUE(su::utf16ToUtf8(std::u16string{char16_t(0xFEFF), u'a'}, utf8));
    EXPECT_EQ(utf8, "a");
    EXPECT_TRUE(su::utf16ToUtf8(std::u16string{char16_t(0xFFFE), char16_t(0x6100), char16_t(0xE900)}, utf8));
    EXPECT_EQ(utf8, "a\xC3\xA9");
    EXPECT_FALSE(su::utf16ToUtf8(std::u16string{char16_t(0xDC00)}, utf8));
    EXPECT_TRUE(utf8.empty());
}

TEST(UnicodeUtils, ClassesAndTrimming) {
    EXPECT_TRUE(su::isUnicodeSpace(0x3000));
    EXPECT_TRUE(su::isUnicodeSpace(0x205F));
    EXPECT_FALSE(su::isUnicodeSpace(0x200B));
    EXPECT_TRUE(su::isCJKUnicode(0x3042));
    EXPECT_TRUE(su::isCJKUnicode(0xAC00));
    EXPECT_FALSE(su::isCJKUnicode(0x9FC0));
    EXPECT_FALSE(su::isCJKUnicode(0x2FE5));

    std::vector<char16_t> text = {u'a', u'b', u' ', u' '};
    su::trimUtf16Vector(text);
    EXPECT_EQ(text, (std::vector<char16_t>{u'a', u'b'}));
    std::vector<char16_t> blanks = {u' ', u' '};
    su::trimUtf16Vector(blanks);
    EXPECT_TRUE(blanks.empty());
    std::vector<char16_t> inner = {u'a', u' ', u'b'};
    su::trimUtf16Vector(inner);
    EXPECT_EQ(inner.size(), 3u);
    EXPECT_EQ(su::lastIndexNotOf({u'a', u'a', u'b'}, u'b'), 1);
    EXPECT_EQ(su::lastIndexNotOf({u'b', u'b', u'b'}, u'b'), -1);
    EXPECT_EQ(su::lastIndexNotOf({}, u'b'), -1);
}

TEST(EngineUtils, NextPowerOfTwoAndVersion) {
    const std::pair<int32_t, int32_t> cases[] = {{1, 1},           {2, 2}, {3, 4}, {1025, 2048},
                                                 {0, 0},           {-5, 0}, {1 << 30, 1 << 30},
                                                 {(1 << 30) + 1, INT32_MIN}, {INT32_MIN, INT32_MIN}};
    for (auto [in, out] : cases) EXPECT_EQ(sg::nextPowerOfTwo(in), out) << in;
    EXPECT_STREQ(sg::engineVersionText(), "scene engine 3.5rc0");
}

TEST(Geometry, RaysAgainstBoxesAndPlanes) {
    const sg::AABB box(sg::Vec3(-1, -1, -1), sg::Vec3(1, 1, 1));
    float distance = -1.0f;
    EXPECT_TRUE(sg::Ray(sg::Vec3(0, 0, -10), sg::Vec3(0, 0, 1)).intersectsBox(box, &distance));
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_FALSE(sg::Ray(sg::Vec3(5, 0, -10), sg::Vec3(0, 0, 1)).intersectsBox(box, &distance));
    EXPECT_EQ(distance, 0.0f);
    distance = 42.0f;
    EXPECT_TRUE(sg::Ray(sg::Vec3(0, 0, 0), sg::Vec3(1, 0, 0)).intersectsBox(box, &distance));
    EXPECT_EQ(distance, 42.0f);

    const sg::Plane floor(sg::Vec3(0, 0, 2), 4.0f);
    EXPECT_EQ(floor.normal.z, 1.0f);
    EXPECT_EQ(floor.dist, 2.0f);
    const sg::Ray parallel(sg::Vec3(1, 2, 3), sg::Vec3(1, 0, 0));
    EXPECT_EQ(parallel.distanceToPlane(floor), 0.0f);
    EXPECT_EQ(parallel.intersectPlane(floor).y, 2.0f);
    const sg::Vec3 hit = sg::Ray(sg::Vec3(0, 0, 10), sg::Vec3(0, 0, -1)).intersectPlane(floor);
    EXPECT_FLOAT_EQ(hit.z, 2.0f);

    const sg::Plane p(sg::Vec3(0, 0, 0), sg::Vec3(1, 0, 0), sg::Vec3(1, 1, 0));
    EXPECT_EQ(p.normal.z, 1.0f);
    EXPECT_EQ(p.dist, 0.0f);
    EXPECT_EQ(p.getSide(sg::Vec3(0, 0, 5)), sg::Plane::Front);
    EXPECT_EQ(p.getSide(sg::Vec3(0, 0, -5)), sg::Plane::Behind);
    EXPECT_EQ(p.getSide(sg::Vec3(3, 4, 0)), sg::Plane::OnPlane);
    const sg::Plane flipped(sg::Vec3(1, 1, 0), sg::Vec3(1, 0, 0), sg::Vec3(0, 0, 0));
    EXPECT_EQ(flipped.getSide(sg::Vec3(0, 0, 5)), sg::Plane::Behind);
    EXPECT_EQ(sg::Plane().normal.z, 1.0f);
}

TEST(GeometryText, PairsAndRectangles) {
    EXPECT_EQ(sg::pointFromString("{3,4}").x, 3.0f);
    EXPECT_EQ(sg::pointFromString("{3,4}").y, 4.0f);
    for (const char* bad : {"{3,4,5}", "{3}", "{,4}", "", "}3,4{", "{}"}) {
        EXPECT_EQ(sg::pointFromString(bad).x, 0.0f) << bad;
        EXPECT_EQ(sg::pointFromString(bad).y, 0.0f) << bad;
    }
    EXPECT_EQ(sg::sizeFromString("size{5,6}end").width, 5.0f);
    EXPECT_EQ(sg::sizeFromString("size{5,6}end").height, 6.0f);
    EXPECT_FLOAT_EQ(sg::pointFromString("{0.123456789,1}").x, 0.1234567f);

    const sg::Rect r = sg::rectFromString("{{1,2},{30,40}}");
    EXPECT_EQ(r.origin.x, 1.0f);
    EXPECT_EQ(r.origin.y, 2.0f);
    EXPECT_EQ(r.size.width, 30.0f);
    EXPECT_EQ(r.size.height, 40.0f);
    const sg::Rect broken = sg::rectFromString("{{1,2},{30,40}");
    EXPECT_EQ(broken.size.width, 0.0f);
    EXPECT_EQ(broken.origin.x, 0.0f);
    std::vector<std::string> pieces = {"x"};
    EXPECT_FALSE(sg::splitPairForm("{a,}", pieces));
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
