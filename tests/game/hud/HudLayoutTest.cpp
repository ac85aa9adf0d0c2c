// The HUD over the campus: loading and wiring its layout, the root-screen accessor, the elements
// it requires and the taps of its buttons.

#include <gtest/gtest.h>

#include <string>

#include "DialogNotes.h"
#include "HudStage.h"

namespace hudtest {
namespace {

using Vrn::TestSupport::failure;

class HudLayoutTest : public HudStage {
protected:
    // White text pixels in the rows and columns given (y from the bottom).
    int whitePixels(int x0, int y0, int x1, int y1)
    {
        const auto all = context().readPixels(0, 0, 64, 64);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = std::size_t(y * 64 + x) * 4;
                n += all[i] > 180 && all[i + 1] > 180 && all[i + 2] > 180;
            }
        return n;
    }
};

TEST_F(HudLayoutTest, LoadsOverThePlayAreaAsTheRootScreenAndDrawsItsCurrencyLabel)
{
    EXPECT_EQ(Vrn::HudController::current(), nullptr);
    hud = std::make_shared<Vrn::HudController>(player.get(), area);
    manager().setBackgroundViewController(hud);
    ASSERT_TRUE(waitFor([&] { return hud->isLoaded(); }));
    EXPECT_EQ(notes.count("loaded"), 1);
    EXPECT_EQ(Vrn::HudController::current(), hud);
    EXPECT_EQ(hud->getName(), "HudController");
    EXPECT_EQ(hud->hudKind(), 0u);
    EXPECT_TRUE(hud->getView()->isVisible());

    // Wired: the soft label, the hidden cheat button, the entries never built.
    ASSERT_NE(element<Vrn::Label>("label_softcurrency"), nullptr);
    EXPECT_FALSE(element<Vrn::Button>("hud_cheatButton")->isVisible());
    EXPECT_EQ(element("auto-hidden"), nullptr);
    EXPECT_EQ(element<Vrn::Button>("secret_button"), nullptr);

    // The label "888" is drawn in the top band of the screen layer.
    ASSERT_TRUE(waitFor([&] {
        drawFrame(scene);
        return whitePixels(2, 46, 42, 62) > 10;
    }));
    EXPECT_EQ(whitePixels(0, 0, 64, 40), 0) << "nothing white below the currency band";

    // Another root screen hides it from the accessor; closing requests never remove it.
    hud->closeIfAllowed();
    EXPECT_EQ(manager().getBackgroundViewController(), hud);
    manager().setBackgroundViewController(std::make_shared<Vrn::ViewController>());
    EXPECT_EQ(Vrn::HudController::current(), nullptr);
}

TEST_F(HudLayoutTest, APlayAreaOtherThanTheCampusIsFatal)
{
    EXPECT_EQ(failure([&] { Vrn::HudController(player.get(), nullptr); }),
              "invalid PlayAreaNode supplied to HudController");
}

TEST_F(HudLayoutTest, EveryRequiredElementMissingIsFatalWithItsName)
{
    // The layout with one element renamed, so the HUD cannot find it.
    for (const std::string name : {"xpWidget", "character_finder", "tvk_chracter_finder", "icon_finder", "powerHudBtn",
                                   "label_power", "hud_cheatButton"}) {
        std::string layout = hudLayout();
        const std::string key = "\"name\":\"" + name + "\"";
        layout.replace(layout.find(key), key.size(), "\"name\":\"renamed\"");
        writeLayout(Vrn::HudController::kLayoutFile, layout);
        EXPECT_EQ(failure([&] { Vrn::HudController(player.get(), area); }), "Child '" + name + "' not found") << name;
    }
}

TEST_F(HudLayoutTest, AReloadReplacesTheEarlierLayoutView)
{
    makeHud();
    Vrn::View* first = hud->hudView();
    hud->loadHudView(false);
    ASSERT_TRUE(waitFor([&] { return hud->isLoaded(); }));
    EXPECT_NE(hud->hudView(), first);
    EXPECT_EQ(notes.count("loaded"), 2);
    int layouts = 0;
    for (sg::Node* child : hud->getView()->getChildNodesConst())
        layouts += Vrn::AugmentedNode::findChild<Vrn::View>(child, "currency_widgets") != nullptr;
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(Vrn::AugmentedNode::findChild<Vrn::View>(hud->hudView(), "currency_widgets"), element("currency_widgets"));
}

TEST_F(HudLayoutTest, TapsPostTheirNotesOnlyWhenTheTutorialAllowsTheElement)
{
    notes.follow<Vrn::ShowProceduralMissionsNote>("missions");
    notes.follow<Vrn::ShowCharacterFinderNote>("finder");
    std::string source;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::ShowVideoAdsModalNote>(
        Vrn::LifetimeCallback<void(const Vrn::ShowVideoAdsModalNote&)>(
            [&source](NoteLog&, const Vrn::ShowVideoAdsModalNote& note) { source = note.source; }, notes));
    makeHud();

    // Kind 1 blocked: the tutorial allows no HUD element; the finder has no such test.
    player->blockedInteractions().push_back(1);
    tap(element<Vrn::Button>("hud_quest_button"));
    tap(element<Vrn::Button>("offerwall_widget"));
    tap(element<Vrn::Button>("button_move"));
    tap(element<Vrn::Button>("character_finder"));
    EXPECT_EQ(notes.count("missions"), 0);
    EXPECT_EQ(source, "");
    EXPECT_TRUE(area->modeCalls.empty());
    EXPECT_EQ(notes.count("finder"), 1);

    player->blockedInteractions().clear();
    tap(element<Vrn::Button>("hud_quest_button"));
    tap(element<Vrn::Button>("offerwall_widget"));
    tap(element<Vrn::Button>("button_move"));
    EXPECT_EQ(notes.count("missions"), 1);
    EXPECT_EQ(source, "HudButton");
    EXPECT_EQ(area->modeCalls, std::vector<bool>{true}) << "the move button enters move mode";
}

TEST_F(HudLayoutTest, TheSettingsButtonShowsTheSettingsScreenAtOnce)
{
    makeHud();
    tap(element<Vrn::Button>("button_setting"));
    ASSERT_EQ(manager().getViewControllers().size(), 1u);
    EXPECT_EQ(manager().getTopViewControllerName(), "SettingsViewController");
}

}  // namespace
}  // namespace hudtest
