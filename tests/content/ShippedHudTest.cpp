// The shipped "tvk_hud.json" under the campus HUD itself: the HUD loads it, wires every widget it
// requires without a missing-child stop, and the widgets it looks up by name are there.

#include <gtest/gtest.h>

#include <filesystem>

#include "HudStage.h"
#include "support/FileText.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/View.h"

namespace {

class ShippedHudTest : public hudtest::HudStage {};

TEST_F(ShippedHudTest, TheHudLoadsTheShippedLayoutAndFindsItsWidgets)
{
    // The stage's small layout is replaced by the shipped one.
    writeLayout(Vrn::HudController::kLayoutFile,
                Vrn::TestSupport::readFileText(std::filesystem::path(KESTRIN_RESOURCES_DIR) / Vrn::HudController::kLayoutFile));
    makeHud();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(notes.count("loaded"), 1);
    for (const char* label : {"label_softcurrency", "label_hardcurrency", "label_power", "label_orvanta_level"})
        EXPECT_NE(element<Vrn::Label>(label), nullptr) << label;
    for (const char* button : {"softCurrencyHudBtn", "hud_hardcurrency", "button_setting", "button_move", "character_finder",
                               "powerHudBtn", "hud_quest_button", "offerwall_widget"})
        EXPECT_NE(element<Vrn::Button>(button), nullptr) << button;
    EXPECT_FALSE(log.contains("not found"));
}

}  // namespace
