// Hint records: defaults, go through the action performer, the row values of every kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BossHint.h"
#include "BuildingHint.h"
#include "CurrencyHint.h"
#include "Hint.h"
#include "HintType.h"
#include "InvestigationHint.h"
#include "LatcherHint.h"
#include "MaterialHint.h"
#include "SkinHint.h"
#include "SquatterHint.h"
#include "core/ActionPerformer.h"
#include "../core/GameFixture.h"

namespace {

using namespace Vrn;

std::vector<std::string>& performed()
{
    static std::vector<std::string> log;
    return log;
}

class HintRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::testGame();
        performed().clear();
        ActionPerformer::addActions({{"", [](const std::string& a) { performed().push_back("<empty>:" + a); }},
                                     {"recordGo", [](const std::string& a) { performed().push_back("recordGo:" + a); }}});
    }
};

TEST_F(HintRecordTest, DefaultHintHasTheDocumentedDefaultsAndGoRunsTheEmptyAction)
{
    Hint hint;
    EXPECT_EQ(hint.m_priority, 41);
    EXPECT_FALSE(hint.usesCharacterPortrait());
    EXPECT_TRUE(hint.isGoEnabled());
    EXPECT_TRUE(hint.m_imageName.empty() && hint.m_text.empty() && hint.m_goAction.empty() &&
                hint.m_goArguments.empty());
    EXPECT_TRUE(hint.go());
    EXPECT_EQ(performed(), std::vector<std::string>{"<empty>:"});
}

TEST_F(HintRecordTest, GoRunsTheNamedActionWithItsArgumentsAndAnswersTrueEvenWhenUnknown)
{
    const std::string twoValues = std::string("first") + '\x1f' + "second";
    std::vector<std::shared_ptr<Hint>> hints = {std::make_shared<Hint>("img", "text", "recordGo", twoValues),
                                                std::make_shared<MaterialHint>("mat"),
                                                std::make_shared<CurrencyHint>("premium")};
    hints[1]->m_goAction = "recordGo";
    hints[1]->m_goArguments = "m";
    hints[2]->m_goAction = "noSuchActionAnywhere";
    for (const auto& hint : hints) EXPECT_TRUE(hint->go());
    EXPECT_EQ(performed(), (std::vector<std::string>{"recordGo:" + twoValues, "recordGo:m"}));
}

TEST_F(HintRecordTest, KindsWithoutProgressReportNone)
{
    std::vector<std::shared_ptr<Hint>> hints = {
        std::make_shared<Hint>(),        std::make_shared<MaterialHint>("m"), std::make_shared<CurrencyHint>("c"),
        std::make_shared<SquatterHint>(), std::make_shared<LatcherHint>(),    std::make_shared<BossHint>(),
        std::make_shared<InvestigationHint>()};
    for (const auto& hint : hints) {
        EXPECT_FALSE(hint->hasProgress());
        EXPECT_TRUE(hint->isAvailable());
        EXPECT_EQ(hint->progress(), 0.0f);
        EXPECT_EQ(hint->duration(), 0.0f);
        EXPECT_EQ(hint->m_priority, 41);
    }
    EXPECT_EQ(std::make_shared<MaterialHint>("m")->m_dropChance, 1.0f);
}

TEST_F(HintRecordTest, UnknownSkinAndPlaceableIdsLeaveTheRowEmpty)
{
    SkinHint skin("noSuchSkin");
    EXPECT_TRUE(skin.m_imageName.empty() && skin.m_text.empty() && skin.m_goAction.empty() &&
                skin.m_goArguments.empty());
    BuildingHint building("noSuchPlaceable");
    EXPECT_EQ(building.m_placeableId, "noSuchPlaceable");
    EXPECT_TRUE(building.m_imageName.empty() && building.m_text.empty());
}

TEST(HintTypeTest, NamesMatchByExactText)
{
    EXPECT_EQ(HintType::Material, HintType("hintMaterial"));
    EXPECT_NE(HintType::Material, HintType("HintMaterial"));
    EXPECT_EQ(HintType::ProgressionCombatant.name(), "hintProgressionCombatant");
}

}  // namespace
