// The game's loading screen: revision, player-id and environment labels, the tips rotation with
// its passes, and what closing it empties and announces.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "GameNotes.h"
#include "LoadingScreenFixture.h"
#include "PlayAreaGame.h"
#include "TipsRegistry.h"
#include "ZOLoadingViewController.h"
#include "Campus.h"
#include "CameraManager.h"
#include "ZOPlayArea.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/UrlTemplate.h"
#include "core/ConfigurationSet.h"
#include "core/CountdownTimer.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "deco/DecoGameInterface.h"
#include "deco/Space.h"

using namespace Vrn;

namespace {

class ZOLoadingViewControllerTest : public screenstest::LoadingScreenFixture {
protected:
    void SetUp() override
    {
        LoadingScreenFixture::SetUp();
        savedDevice = UrlTemplate::clientSources().deviceInfo;
        UrlTemplate::clientSources().deviceInfo = [] { return JsonMap(R"({"device_id": "device-7"})"); };
        savedEnvironment = engineServices().serverEnvironment;
        engineServices().serverEnvironment = [this] { return environment; };
        UserDefaults::setString("communityId", "");
        // The shipped build information goes out of the index too: each test gives its own.
        FileCacheManager::getInstance().addCachedFile("buildInfo.json");
        FileCacheManager::getInstance().removeFile("buildInfo.json");
        clearTipsRegistry(tipsRegistry());
        Notif::NC<Notif::Generic>::instance().subscribe<LoadingScreenDismissedNote>(
            LifetimeCallback<void(const LoadingScreenDismissedNote&)>(
                [this](Lifetime&, const LoadingScreenDismissedNote&) { ++dismissed; }, notes));
    }
    void TearDown() override
    {
        UrlTemplate::clientSources().deviceInfo = savedDevice;
        engineServices().serverEnvironment = savedEnvironment;
        clearTipsRegistry(tipsRegistry());
        LoadingScreenFixture::TearDown();
    }
    std::shared_ptr<ZOLoadingViewController> show() { return showScreen<ZOLoadingViewController>(); }
    static void loadTips(const std::vector<std::string>& texts, int64_t seconds)
    {
        TipSet set{"Tips", {}};
        for (const std::string& text : texts) set.tips.emplace_back(text, seconds);
        addTipSet(tipsRegistry(), ZOLoadingViewController::kTipSetName, set);
        Notif::NC<Notif::Generic>::instance().post(TipsLoadedNote{});
    }
    std::function<JsonMap()> savedDevice;
    std::function<std::string()> savedEnvironment;
    std::string environment = "prod";
    Lifetime notes;
    int dismissed = 0;
};

TEST_F(ZOLoadingViewControllerTest, RevisionAndPlayerLabels)
{
    // No build information: the revision label is hidden; no player id yet: the device id.
    {
        auto screen = show();
        EXPECT_FALSE(child<Label>(screen->getView(), "commit_label")->isVisible());
        EXPECT_EQ(text(screen->getView(), "community_id_label"), "device-7");
        manager().removeViewController(screen.get());
    }
    viewtest::writeCacheFile("buildInfo.json", R"({"BuildRevision": "r1234"})");
    UserDefaults::setString("communityId", "player-42");
    {
        auto screen = show();
        EXPECT_TRUE(child<Label>(screen->getView(), "commit_label")->isVisible());
        EXPECT_EQ(text(screen->getView(), "commit_label"), "r1234");
        EXPECT_EQ(text(screen->getView(), "community_id_label"), "player-42");
        manager().removeViewController(screen.get());
    }
    // A file without a revision shows an empty one.
    viewtest::writeCacheFile("buildInfo.json", R"({"Other": 1})");
    auto screen = show();
    EXPECT_EQ(text(screen->getView(), "commit_label"), "");
}

TEST_F(ZOLoadingViewControllerTest, EnvironmentLabelOnlyOutsideProduction)
{
    auto screen = show();
    const std::size_t children = screen->getView()->getChildCount();
    dispatcher.loadingBegin();
    EXPECT_EQ(screen->getView()->getChildCount(), children);

    environment = "stage";
    dispatcher.loadingBegin();
    ASSERT_EQ(screen->getView()->getChildCount(), children + 1);
    auto* label = dynamic_cast<Label*>(screen->getView()->getChildNodes().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getSystemLabel() ? label->getSystemLabel()->getText() : label->getText(), "environment: stage");
    EXPECT_TRUE(viewtest::samePoint(label->getAnchor(), 1, 1));
    EXPECT_EQ(label->getPositionX(), screen->getView()->getBoundsWidth());
    EXPECT_EQ(label->getPositionY(), screen->getView()->getBoundsHeight() - 50.0f);
}

TEST_F(ZOLoadingViewControllerTest, EachTipShowsOncePerPassForItsDuration)
{
    auto screen = show();
    EXPECT_EQ(text(screen->getView(), "tip_label"), "layout tip");  // no tips: the layout's text
    loadTips({"A", "B", "C"}, 2);
    std::vector<std::string> shown{text(screen->getView(), "tip_label")};
    ASSERT_NE(screen->tipTimer(), nullptr);
    for (int i = 0; i < 3; ++i) {
        tick(0.0f);  // a new timer's first frame starts its clock
        tick(1.0f);
        EXPECT_EQ(text(screen->getView(), "tip_label"), shown.back());  // each stays two seconds
        tick(1.0f);
        shown.push_back(text(screen->getView(), "tip_label"));
    }
    std::set<std::string> firstPass(shown.begin(), shown.begin() + 3);
    EXPECT_EQ(firstPass, (std::set<std::string>{"A", "B", "C"}));
    // The fourth tip opens a new pass: two left in the deck.
    EXPECT_EQ(screen->tipDeck().size(), 2u);
}

TEST_F(ZOLoadingViewControllerTest, SecondTipsNoteShowsTheNextTipAtOnceAndUsesTheNewSetFromTheNextPass)
{
    auto screen = show();
    loadTips({"A", "B"}, 10);
    const std::string first = text(screen->getView(), "tip_label");
    loadTips({"X"}, 10);
    // The running pass goes on with the old tips.
    const std::string second = text(screen->getView(), "tip_label");
    EXPECT_EQ((std::set<std::string>{first, second}), (std::set<std::string>{"A", "B"}));
    ASSERT_EQ(screen->allTips().size(), 1u);
    tick(0.0f);
    tick(10.0f);
    EXPECT_EQ(text(screen->getView(), "tip_label"), "X");
}

TEST_F(ZOLoadingViewControllerTest, ClosingEmptiesTheRegistryAndAnnouncesOnlyOverTheCampus)
{
    screenstest::PlayAreaGame game;
    Space space(nullptr);
    Campus campusModel(nullptr);
    // The campus play area sets up its camera from the "mainCam" record.
    ConfigurationSet::getInstance().setSection("CameraInfo", JsonArray(R"([{"id": "mainCam", "class": "ArcBall"}])").node());
    CameraManager::instance().reload();
    scene_ptr<DecoPlayArea> combat(DecoPlayArea::create(&space));
    scene_ptr<DecoPlayArea> campus(ZOPlayArea::create(&campusModel));
    struct Case {
        DecoPlayArea* area;
        int notes;
    } cases[] = {{nullptr, 0}, {combat.get(), 0}, {campus.get(), 1}};
    for (const Case& c : cases) {
        game.area = c.area;
        dismissed = 0;
        auto screen = show();
        loadTips({"A"}, 5);
        addTipSet(tipsRegistry(), "other", TipSet{"Other", {ZOTip("o", 1)}});
        manager().removeViewController(screen.get());
        EXPECT_EQ(dismissed, c.notes);
        EXPECT_TRUE(tipsRegistry().empty());
        EXPECT_TRUE(findTipSet(tipsRegistry(), ZOLoadingViewController::kTipSetName).tips.empty());
        EXPECT_TRUE(screen->allTips().empty());
        EXPECT_EQ(screen->tipTimer(), nullptr);
    }
    game.area = nullptr;
}

}  // namespace
