#include <gtest/gtest.h>

#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "view/AnimModelMapper.h"
#include "view/ViewServices.h"

namespace {

using namespace Vrn;

class AnimModelMapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::setSection("CharAnimMapping", R"({
            "wave": {"name": "Wave", "mapping": {"heroModel": "hero_wave", "oddModel": 7, "heroModel2": "first"}},
            "bare": {"name": "Bare"},
            "notAnObject": "hero_idle"})");
        TestSupport::setSection("CharModelMapping", R"({"hero": {"name": "Hero", "mapping": {"s1": "hero_s1"}}})");
    }
    void TearDown() override { ConfigurationSet::getInstance().clear(); }

    AnimModelMapper mapper;
};

TEST_F(AnimModelMapperTest, MapsAnimationOnlyWhenEntryAndKeyExist)
{
    mapper.load();
    const struct {
        const char* id;
        const char* key;
        const char* expected;
    } cases[] = {
        {"wave", "heroModel", "hero_wave"},
        {"wave", "otherModel", "wave"},   // entry without the key
        {"jump", "heroModel", "jump"},    // no entry
        {"wave", "oddModel", ""},         // a number reads as an empty string
        {"bare", "heroModel", "bare"},    // no "mapping" at all
        {"notAnObject", "heroModel", "notAnObject"},
        {"hero", "s1", "hero"},           // model entries are not animation entries
    };
    for (const auto& c : cases) EXPECT_EQ(mapper.mapAnimation(c.id, c.key), c.expected) << c.id << " / " << c.key;
}

TEST_F(AnimModelMapperTest, ReadsEntriesOfBothSections)
{
    mapper.load();
    ASSERT_EQ(mapper.animationMappings().size(), 3u);
    const AnimModelMapping& wave = *mapper.animationMappings().at("wave");
    EXPECT_EQ(wave.name(), "Wave");
    EXPECT_EQ(wave.mapping().size(), 3u);
    EXPECT_TRUE(mapper.animationMappings().at("bare")->mapping().empty());
    EXPECT_EQ(mapper.animationMappings().at("notAnObject")->name(), "");
    ASSERT_EQ(mapper.modelMappings().size(), 1u);
    EXPECT_EQ(*mapper.modelMappings().at("hero")->find("s1"), "hero_s1");
}

TEST_F(AnimModelMapperTest, TakesEachSectionOnceAndReloadsAfresh)
{
    mapper.load();
    EXPECT_NE(TestSupport::failure([&] { mapper.load(); }), "no failure") << "the sections were taken";

    TestSupport::setSection("CharAnimMapping", R"({"run": {"name": "Run", "mapping": {"heroModel": "hero_run"}}})");
    TestSupport::setSection("CharModelMapping", R"({"hero": {"name": "Hero"}})");
    mapper.load();
    EXPECT_EQ(mapper.animationMappings().size(), 1u) << "the earlier entries are gone";
    EXPECT_EQ(mapper.mapAnimation("wave", "heroModel"), "wave");
    EXPECT_EQ(mapper.mapAnimation("run", "heroModel"), "hero_run");
}

TEST_F(AnimModelMapperTest, MissingSectionFails)
{
    ConfigurationSet::getInstance().clear();
    TestSupport::setSection("CharAnimMapping", R"({"wave": {"name": "Wave"}})");
    EXPECT_NE(TestSupport::failure([&] { mapper.load(); }).find("CharModelMapping"), std::string::npos);
}

TEST_F(AnimModelMapperTest, ViewServicesMakeAndLoadTheEngineMapper)
{
    const EngineServices saved = engineServices();
    registerViewServices();
    ASSERT_TRUE(engineServices().createAnimModelMapper);
    ASSERT_TRUE(engineServices().loadAnimModelMapper);
    const std::shared_ptr<AnimModelMapper> made = engineServices().createAnimModelMapper();
    ASSERT_TRUE(made);
    engineServices().loadAnimModelMapper(*made);
    EXPECT_EQ(made->mapAnimation("wave", "heroModel"), "hero_wave");
    engineServices() = saved;
}

}  // namespace
