// The HUD over the campus: loading and wiring its layout, the root-screen accessor, the elements
// it requires and the taps of its buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogNotes.h"
#include "HudStage.h"
#include "ZOSoundManager.h"
#include "common/Tracking.h"
#include "core/SoundManager.h"
#include "support/WavTone.h"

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

TEST_F(HudLayoutTest, AVisitedPlayerGetsNoCampusHudAndTheLocalOneNeedsAPlayArea)
{
    Vrn::ZOGame& game = Vrn::TestSupport::testGame();
    ASSERT_FALSE(game.hasPlayArea());
    Vrn::Player::setRemotePlayer(player);
    EXPECT_EQ(game.createHudController(player), nullptr);
    Vrn::Player::setRemotePlayer(nullptr);
    EXPECT_EQ(failure([&] { game.createHudController(player); }),
              "ZOGame: In getHudController, Called getPlayArea before play area exists");
}

TEST_F(HudLayoutTest, EveryRequiredElementMissingIsFatalWithItsName)
{
    // The layout with one element renamed, so the HUD cannot find it.
    for (const std::string name : {"xpWidget", "character_finder", "tvk_chracter_finder", "icon_finder", "powerHudBtn",
                                   "label_power", "hud_cheatButton", "voucherWidget"}) {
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

// Records the analytics events tracked.
struct Tracked : Vrn::Tracking::EventTracker {
    Tracked() : saved(Vrn::Tracking::tracker()) { Vrn::Tracking::setTracker(this); }
    ~Tracked() override { Vrn::Tracking::setTracker(saved); }
    std::string trackEvent(const std::string& name, const std::string& object, int, const Vrn::JsonMap&,
                           const Vrn::JsonMap&, const Vrn::JsonMap&, const Vrn::JsonMap&) override
    {
        events.push_back(name + "/" + object);
        return std::string();
    }
    void sendNow() override {}
    Vrn::Tracking::EventTracker* saved;
    std::vector<std::string> events;
};

TEST_F(HudLayoutTest, ButtonsPlayTheirTapSoundsAndTheSettingsButtonIsTrackedAndShowsItsScreen)
{
    // "ButtonTapped" plays "<object id>.wav" for the HUD's object ids.
    std::string sounds, playlists, events;
    for (const std::string id : {"HudController:Settings", "HudController:SoftCurrency", "HudController:HardCurrency"}) {
        viewtest::writeCacheFile(id + ".wav", Vrn::TestSupport::wavToneBytes());
        const std::string sep = sounds.empty() ? "" : ",";
        sounds += sep + R"({"soundId": ")" + id + R"(", "filename": ")" + id + R"(.wav"})";
        playlists += sep + R"({"playlistId": ")" + id + R"(", "soundIds": [")" + id + R"("]})";
        events += sep + R"({"event": "ButtonTapped", "objectId": ")" + id + R"(", "playlistId": ")" + id + R"("})";
    }
    auto& set = Vrn::ConfigurationSet::getInstance();
    const Vrn::JsonMap doc("{\"Sounds\": [" + sounds + "], \"Playlist\": [" + playlists + "], \"SFX\": [" + events + "]}");
    for (const std::string& key : doc.getKeys()) set.setSection(key, doc.getArray(key).node());
    Vrn::ZOSoundManager::instance().loadConfig();
    Vrn::SoundManager::getInstance()->unloadAllEffects();
    Tracked tracked;
    makeHud();

    tap(element<Vrn::Button>("softCurrencyHudBtn"));
    tap(element<Vrn::Button>("button_setting"));
    std::vector<std::string> heard;
    for (const std::string& path : Vrn::SoundManager::getInstance()->cachedEffects())
        heard.push_back(path.substr(path.rfind('/') + 1));
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"HudController:Settings.wav", "HudController:SoftCurrency.wav"}));
    ASSERT_EQ(tracked.events.size(), 1u);
    EXPECT_NE(tracked.events[0].find("tapSetttings/tap"), std::string::npos) << tracked.events[0];
    ASSERT_EQ(manager().getViewControllers().size(), 1u);
    EXPECT_EQ(manager().getTopViewControllerName(), "SettingsViewController");

    set.clear();
    Vrn::ZOSoundManager::instance().loadConfig();
}

}  // namespace
}  // namespace hudtest
