// Finger records read from "FingerInfo": defaults, the campus kind and its 3D offset fallback,
// short point arrays.

#include <gtest/gtest.h>

#include "VectorText.h"

#include <string>

#include "FingerInfo.h"
#include "FingerInfoFactory.h"
#include "common/Error.h"
#include "core/ConfigurationSet.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

namespace {

using Vrn::FingerInfo;
using Vrn::TestSupport::failure;

FingerInfo read(const std::string& json)
{
    FingerInfo info;
    info.initFromJson(Vrn::JsonMap(json));
    return info;
}

TEST(FingerInfoTest, ARecordWithOnlyItsTargetLoopsAsAScreenTapWithTheDefaults)
{
    Vrn::TestSupport::setSection("FingerInfo", R"([{"id": "hudTap", "startId": "hud.button"}])");
    Vrn::FingerInfoFactory::instance().reload();
    const FingerInfo* info = Vrn::FingerInfoFactory::instance().getConfig("hudTap");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_id, "hudTap");
    EXPECT_EQ(info->m_startId, "hud.button");
    EXPECT_EQ(info->m_endId, "");
    EXPECT_TRUE(info->m_isConstant);
    EXPECT_FALSE(info->m_isHintContext);
    EXPECT_EQ(info->m_kind, FingerInfo::kModal);
    EXPECT_EQ(info->m_duration, 1.0f);
    EXPECT_EQ(info->m_delay, 0.0f);
    EXPECT_EQ(info->m_frequency, -1.0f);
    EXPECT_TRUE(tutorialtest::same(info->m_startOffset, sg::Vec2(0.0f, 0.0f)));
    EXPECT_TRUE(tutorialtest::same(info->m_endOffset, sg::Vec2(0.0f, 0.0f)));
    EXPECT_TRUE(tutorialtest::same(info->m_startOffset3D, sg::Vec3(0.0f, 0.0f, 0.0f)));
    Vrn::ConfigurationSet::getInstance().clear();
    Vrn::FingerInfoFactory::instance().reload();
}

TEST(FingerInfoTest, TheCampusOffsetFallsBackToTheScreenOffsetOnTheGround)
{
    struct Case {
        const char* json;
        int32_t kind;
        sg::Vec3 offset3D;
    };
    const Case cases[] = {
        {R"({"isPlayspace": true, "startOffset": [10, 20]})", FingerInfo::kPlayspace, {10.0f, 0.0f, 20.0f}},
        {R"({"isPlayspace": true, "startOffset": [10, 20], "startOffset3D": [1, 2]})", FingerInfo::kPlayspace,
         {10.0f, 0.0f, 20.0f}},
        {R"({"isPlayspace": true, "startOffset": [10, 20], "startOffset3D": []})", FingerInfo::kPlayspace,
         {10.0f, 0.0f, 20.0f}},
        {R"({"isPlayspace": true, "startOffset3D": [1, 2, 3]})", FingerInfo::kPlayspace, {1.0f, 2.0f, 3.0f}},
        {R"({"isPlayspace": false, "startOffset": [10, 20], "startOffset3D": [1, 2, 3]})", FingerInfo::kModal,
         {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const FingerInfo info = read(c.json);
        EXPECT_EQ(info.m_kind, c.kind) << c.json;
        EXPECT_TRUE(tutorialtest::same(info.m_startOffset3D, c.offset3D)) << c.json;
    }
}

TEST(FingerInfoTest, AWrongElementReadsAsZeroWithAReport)
{
    Vrn::TestSupport::LogCapture log;
    const FingerInfo info = read(R"({"isPlayspace": true, "startOffset3D": [1, "a", 3]})");
    EXPECT_TRUE(tutorialtest::same(info.m_startOffset3D, sg::Vec3(1.0f, 0.0f, 3.0f)));
    EXPECT_TRUE(log.contains("Asked for unexpected type at JsonArray index 1"));
}

TEST(FingerInfoTest, AShortPointIsFatal)
{
    Vrn::Error::clearReentrancy();
    EXPECT_EQ(failure([] { read(R"({"startOffset": [1]})"); }),
              "Constructing a point with less than 2 elements. [node=startOffset]");
    Vrn::Error::clearReentrancy();
    EXPECT_EQ(failure([] { read(R"({"endOffset": []})"); }),
              "Constructing a point with less than 2 elements. [node=endOffset]");
    Vrn::Error::clearReentrancy();
    // Not an array at all: no point.
    EXPECT_TRUE(tutorialtest::same(read(R"({"startOffset": 5})").m_startOffset, sg::Vec2(0.0f, 0.0f)));
}

}  // namespace
