#include <gtest/gtest.h>

#include <stdexcept>

#include "GameLogicParameters.h"
#include "core/ConfigurationSet.h"
#include "core/SoundManager.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class GameLogicParametersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.clear();
        GameLogicParameters::resetForTesting();
    }
    void TearDown() override
    {
        set.clear();
        GameLogicParameters::resetForTesting();
    }

    GameLogicParameters& load(const char* section)
    {
        set.setSection("GameLogicParameters", JsonMap(section).node());
        params.load();
        return params;
    }

    TestSupport::LogCapture log;
    ConfigurationSet& set = ConfigurationSet::getInstance();
    GameLogicParameters& params = GameLogicParameters::instance();
};

TEST_F(GameLogicParametersTest, MissingOrEmptySectionGivesTheDefaultsAndStaysForOtherReaders)
{
    for (const char* section : {"", "{}"}) {
        SCOPED_TRACE(section);
        GameLogicParameters::resetForTesting();
        set.clear();
        if (*section) set.setSection("GameLogicParameters", JsonMap(section).node());
        params.load();
        EXPECT_EQ(params.tosPromptOnRunNumber, 3);
        EXPECT_EQ(params.craftBuildingId, "craftingBay");
        EXPECT_FLOAT_EQ(params.startZoom, 54.0f);
        EXPECT_FLOAT_EQ(params.startCameraCenter.x, 23.0f);
        EXPECT_FLOAT_EQ(params.startCameraCenter.y, 8.0f);
        EXPECT_EQ(params.noMissionsAvailableHintIcon, "invisible.png");
        EXPECT_EQ(params.tooltipBg, "tvk_tooltip_blank_bg.png");
        EXPECT_DOUBLE_EQ(params.bribeProrateRate, 1.0);
        EXPECT_EQ(params.endOfContentLevel, 29);
        EXPECT_TRUE(params.checkForNegativeDeltaTime);
        EXPECT_EQ(params.modelSizeTypePriority, (std::map<std::string, int32_t>{{"S", 1}, {"M", 2}, {"L", 3}, {"XL", 4}}));
        EXPECT_FLOAT_EQ(params.badgeBiasMin, -10.0f);
        EXPECT_FLOAT_EQ(params.badgeBiasMax, 10.0f);
        EXPECT_FLOAT_EQ(params.badgeBiasDefault, 0.0f);
        EXPECT_TRUE(params.shopPredicate.expression.empty());
        EXPECT_TRUE(params.shopPredicate.defaultValue);
        EXPECT_FALSE(params.needsAllConfigPredicate.defaultValue);
        EXPECT_TRUE(params.setNeedsAllConfigPredicate.defaultValue);
        EXPECT_FALSE(params.showNukeButtonPredicate.defaultValue);
        EXPECT_EQ(params.hangoutsHubOutlineColor.b, 0);
        EXPECT_EQ(params.hangoutsHubOutlineColor.a, 255);
    }
    // The parameters read the section in place: it is still there for the keys read elsewhere.
    load(R"({"connectionRetryDelay": 4})");
    EXPECT_EQ(set.getMap("GameLogicParameters").getIntOr("connectionRetryDelay", 10), 4);
}

TEST_F(GameLogicParametersTest, ReadsTheKeysWithTheirTypes)
{
    load(R"j({"tosPromptOnRunNumber": 7, "craftBuildingId": "forge", "scrimOpacity": 0.5,
             "local:noMissionsAvailableHintText": "NO_MISSIONS", "3dTouchZoomMin": 30,
             "bribeProrateRate": 2.5, "startCameraCenter": [1, 2, 3], "tooltipIconSize": [40, 30],
             "shopPredicate": "hasShop()", "showNukeButtonPredicate": 5,
             "modelSizeTypePriority": {"S": 9, "M": "x", "XXL": 12}})j");
    EXPECT_EQ(params.tosPromptOnRunNumber, 7);
    EXPECT_EQ(params.craftBuildingId, "forge");
    EXPECT_FLOAT_EQ(params.scrimOpacity, 0.5f);
    EXPECT_EQ(params.noMissionsAvailableHintText, "NO_MISSIONS");
    EXPECT_FLOAT_EQ(params.touchZoomMin3d, 30.0f);
    EXPECT_DOUBLE_EQ(params.bribeProrateRate, 2.5);
    EXPECT_FLOAT_EQ(params.startCameraCenter.x, 1.0f);
    EXPECT_FLOAT_EQ(params.startCameraCenter.y, 2.0f);
    EXPECT_FLOAT_EQ(params.tooltipIconSize.width, 40.0f);
    EXPECT_FLOAT_EQ(params.tooltipIconSize.height, 30.0f);
    // A predicate given as text runs it, with the constant false; of another type, the default.
    EXPECT_EQ(params.shopPredicate.expression, "hasShop()");
    EXPECT_FALSE(params.shopPredicate.defaultValue);
    EXPECT_TRUE(params.showNukeButtonPredicate.expression.empty());
    EXPECT_FALSE(params.showNukeButtonPredicate.defaultValue);
    EXPECT_EQ(params.modelSizeTypePriority, (std::map<std::string, int32_t>{{"S", 9}, {"XXL", 12}}));
}

TEST_F(GameLogicParametersTest, WrongTypesKeepTheDefaultOrTheCurrentValue)
{
    load(R"({"startZoom": "near", "tosPromptOnRunNumber": true, "craftBuildingId": 4, "scrimColor": "red",
             "fuzzRange": "wide", "coinsPerXp": [1], "modelSizeTypePriority": {"S": "x"}})");
    EXPECT_FLOAT_EQ(params.startZoom, 54.0f);
    EXPECT_EQ(params.tosPromptOnRunNumber, 3);
    EXPECT_EQ(params.craftBuildingId, "craftingBay");
    EXPECT_EQ(params.scrimColor.r, 0);
    EXPECT_FLOAT_EQ(params.fuzzRange, 0.3f);
    EXPECT_FLOAT_EQ(params.coinsPerXp, 10.0f);
    EXPECT_EQ(params.modelSizeTypePriority.size(), 4u);
}

TEST_F(GameLogicParametersTest, ColoursAreClampedAndShortOnesAreFatal)
{
    load(R"({"scrimColor": [300, -5, 128], "hangoutsHubOutlineColor": [1, 2, 3, 4]})");
    EXPECT_EQ(params.scrimColor.r, 255);
    EXPECT_EQ(params.scrimColor.g, 0);
    EXPECT_EQ(params.scrimColor.b, 128);
    EXPECT_EQ(params.hangoutsHubOutlineColor.a, 4);

    // A later load with a colour of another type keeps the colour.
    load(R"({"scrimColor": "red"})");
    EXPECT_EQ(params.scrimColor.r, 255);
    EXPECT_EQ(params.scrimColor.b, 128);

    struct Case {
        const char* section;
        const char* message;
    };
    for (const Case& c : {Case{R"({"scrimColor": [1, 2]})", "Constructing a color with less than 3 elements. [node=scrimColor]"},
                          Case{R"({"hangoutsHubOutlineColor": [1, 2, 3]})",
                               "Constructing a color with less than 4 elements. [node=hangoutsHubOutlineColor]"},
                          Case{R"({"badgeBiasRange": [1]})", "Constructing a point with less than 2 elements. [node=badgeBiasRange]"},
                          Case{R"({"startCameraCenter": []})",
                               "Constructing a point with less than 2 elements. [node=startCameraCenter]"}}) {
        SCOPED_TRACE(c.section);
        try {
            load(c.section);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(GameLogicParametersTest, DerivedDefaultsFollowTheKeysJustRead)
{
    load(R"({"badgeBiasRange": [5, -3], "initialEndOfContentLevel": 40})");
    EXPECT_FLOAT_EQ(params.badgeBiasMin, -3.0f);
    EXPECT_FLOAT_EQ(params.badgeBiasMax, 5.0f);
    EXPECT_FLOAT_EQ(params.badgeBiasDefault, 1.0f);
    EXPECT_EQ(params.endOfContentLevel, 40);

    load(R"({"badgeBiasRange": [0, 4], "badgeBiasDefault": 3.5, "endOfContentLevel": 50})");
    EXPECT_FLOAT_EQ(params.badgeBiasDefault, 3.5f);
    EXPECT_EQ(params.initialEndOfContentLevel, 40) << "kept from the earlier load";
    EXPECT_EQ(params.endOfContentLevel, 50);
}

TEST_F(GameLogicParametersTest, AReloadKeepsOnlyTheKeptKeys)
{
    load(R"({"showIntroVideo": true, "startZoom": 70, "minNotEnoughCoinsOffer": "offer1",
             "outroDisplayTime": 9, "campusSpriteScale": 2, "effectsVolume": 0.1})");
    EXPECT_TRUE(params.showIntroVideo);
    load("{}");
    EXPECT_TRUE(params.showIntroVideo);
    EXPECT_EQ(params.minNotEnoughCoinsOffer, "offer1");
    EXPECT_FLOAT_EQ(params.outroDisplayTime, 9.0f);
    EXPECT_FLOAT_EQ(params.campusSpriteScale, 2.0f);
    EXPECT_FLOAT_EQ(params.startZoom, 54.0f);
    EXPECT_FLOAT_EQ(params.effectsVolume, 0.75f);
}

TEST_F(GameLogicParametersTest, LoadingAppliesTheVolumes)
{
    load(R"({"bgMusicVolume": 0.4, "effectsVolume": 0.2})");
    SoundManager* sound = SoundManager::getInstance();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->getMusicVolume(), 0.4f);
}

TEST_F(GameLogicParametersTest, IconConfigIsTakenOnceAndNamesImages)
{
    set.setSection("IconConfig", JsonMap(R"({"img": ["a.png", 3, "b.png"], "gold": {"img": "coin.png"},
        "gems": {"img": 5}, "ob_crate_collect": ["x"], "ob_mission_turn_in": {}})")
                                     .node());
    load("{}");
    EXPECT_EQ(params.assetImageName("gold"), "coin.png");
    EXPECT_EQ(params.assetImageName("gems"), "tvk_gems.png");
    EXPECT_EQ(params.assetImageName("silver"), "tvk_silver.png");
    EXPECT_TRUE(params.hasCrateCollectIcons);
    EXPECT_FALSE(params.hasMissionTurnInIcons);

    std::set<std::string> needed, wanted;
    params.addNeededFiles(needed, wanted);
    EXPECT_EQ(needed, (std::set<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(wanted.empty());

    // The record keeps the only copy: a second reader of the section fails.
    EXPECT_THROW(set.getMap("IconConfig"), std::runtime_error);
}

}  // namespace
