#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "ViewTestSupport.h"
#include "common/Action.h"
#include "common/CLog.h"
#include "common/JsonCache.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "core/AppConfig.h"
#include "core/Download/Download.h"
#include "view/Button.h"
#include "view/ScreenScale.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace {

using namespace Vrn;

// Records hooks and notes in one sequence.
struct Journal : Lifetime {
    std::vector<std::string> events;
    Journal()
    {
        auto& nc = Notif::NC<Notif::Generic>::instance();
        nc.subscribe<ViewOpenedNote>(LifetimeCallback<void(const ViewOpenedNote&)>(
            [](Journal& j, const ViewOpenedNote& n) { j.events.push_back("opened " + n.m_name); }, *this));
        nc.subscribe<ViewClosedNote>(LifetimeCallback<void(const ViewClosedNote&)>(
            [](Journal& j, const ViewClosedNote& n) { j.events.push_back("closed " + n.m_name); }, *this));
        nc.subscribe<ViewChangedNote>(
            LifetimeCallback<void()>([](Journal& j) { j.events.push_back("changed"); }, *this));
        nc.subscribe<PlayEffect>(LifetimeCallback<void(const PlayEffect&)>(
            [](Journal& j, const PlayEffect& n) { j.events.push_back("sound " + n.m_name); }, *this));
    }
    ~Journal() { Notif::NC<Notif::Generic>::instance().unsubscribe(this); }
};

class Screen : public ViewController {
public:
    Screen(std::string name, Journal* journal) : m_journal(journal) { setName(std::move(name)); }
    void viewDidAppear() override { m_journal->events.push_back("appear " + getName()); }
    void viewDidDisappear() override { m_journal->events.push_back("disappear " + getName()); }
    Journal* m_journal;
};

class ViewControllerTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScreenScale::getContentScale();
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
    }
    void TearDown() override
    {
        manager().reset();
        manager().clearAllowedViewControllers();
        scene->release();
        ViewTest::TearDown();
    }
    static ViewControllerManager& manager() { return ViewControllerManager::getInstance(); }
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, &journal); }
    std::vector<std::string> take()
    {
        std::vector<std::string> events;
        events.swap(journal.events);
        return events;
    }

    sg::Scene* scene = nullptr;
    Journal journal;
};

using Events = std::vector<std::string>;

TEST_F(ViewControllerTest, RootLayerSitsInTheScene)
{
    sg::Node* root = manager().getRootLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParentNode(), scene);
    EXPECT_EQ(root->getGlobalOrder(), 1.0f);
    EXPECT_EQ(root->getCameraMask(), 4);
    EXPECT_THROW(manager().setViewLayer(nullptr), std::runtime_error);
}

TEST_F(ViewControllerTest, PushAndRemoveHookAndNoteOrder)
{
    auto a = screen("a");
    auto b = screen("b");
    manager().pushViewController(a, true);
    EXPECT_EQ(take(), (Events{"appear a", "sound modalAppear", "opened a", "changed"}));
    EXPECT_EQ(a->getView()->getParentNode(), manager().getRootLayer());
    manager().pushViewController(b, false);
    manager().queueViewController(screen("q"), false);
    take();
    EXPECT_EQ(manager().getTopViewControllerName(), "b");

    manager().removeViewController(a.get());
    EXPECT_EQ(take(), (Events{"disappear a", "closed a", "changed"}));
    EXPECT_EQ(a->getView()->getParentNode(), nullptr);
    // The last removal shows the queued one before the changed note.
    manager().removeViewController(b.get());
    EXPECT_EQ(take(), (Events{"disappear b", "closed b", "appear q", "opened q", "changed", "changed"}));
    EXPECT_EQ(manager().getTopViewControllerName(), "q");
}

TEST_F(ViewControllerTest, QueueWaitsForEmptyStackAndPause)
{
    auto top = screen("top");
    manager().pushViewController(top, false);
    manager().queueViewController(screen("back"), false);
    manager().queueViewController(screen("front"), true);
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    manager().setQueuePaused(true);
    manager().removeViewController(top.get());
    EXPECT_TRUE(manager().getViewControllers().empty());
    manager().setQueuePaused(false);
    EXPECT_EQ(manager().getTopViewControllerName(), "front");
}

TEST_F(ViewControllerTest, DeferredPushesWaitForTheNextStackChange)
{
    manager().setAllowedViewControllers({"tutorial"});
    manager().pushViewController(screen("shop"), false);
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_EQ(manager().pendingPushCount(), 1u);
    manager().clearAllowedViewControllers();
    EXPECT_TRUE(manager().getViewControllers().empty());  // not on clearing
    manager().pushViewController(screen("tutorial"), false);
    ASSERT_EQ(manager().getViewControllers().size(), 2u);
    EXPECT_EQ(manager().getTopViewControllerName(), "shop");
}

TEST_F(ViewControllerTest, CloseAllTopFirstKeepsSlotsAndBringToFront)
{
    auto background = screen("hud");
    manager().setBackgroundViewController(background);
    EXPECT_EQ(background->getView()->getLocalOrder(), -1);
    auto a = screen("a"), b = screen("b"), c = screen("c");
    for (auto& s : {a, b, c}) manager().pushViewController(s, false);
    EXPECT_TRUE(manager().bringViewControllerToFront("a"));
    EXPECT_FALSE(manager().bringViewControllerToFront("zzz"));
    EXPECT_EQ(manager().getTopViewControllerName(), "a");
    EXPECT_EQ(manager().getRootLayer()->getChildNodesConst().back(), a->getView());
    take();
    manager().closeAll();
    EXPECT_EQ(take(), (Events{"disappear a", "closed a", "disappear c", "closed c", "disappear b", "closed b",
                              "changed"}));
    EXPECT_EQ(manager().getBackgroundViewController(), background);
    EXPECT_EQ(manager().getTopViewControllerName(), "hud");
}

TEST_F(ViewControllerTest, ResetEmptiesEverythingSilently)
{
    auto a = screen("a");
    manager().pushViewController(a, false);
    manager().queueViewController(screen("q"), false);
    manager().setBackgroundViewController(screen("hud"));
    take();
    manager().reset();
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_EQ(manager().queuedCount(), 0u);
    EXPECT_EQ(manager().getBackgroundViewController(), nullptr);
    EXPECT_TRUE(a->isTornDown());
    EXPECT_EQ(manager().getTopViewControllerName(), "");
}

TEST_F(ViewControllerTest, TransitionOutSettingSuppressesRemovals)
{
    AppConfig::set(JsonMap(R"({"viewControllerTransitionOut":1})"));
    manager().loadTransitionSettings();
    auto a = screen("a");
    manager().pushViewController(a, false);
    manager().removeViewController(a.get());
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    AppConfig::set(JsonMap());
    manager().loadTransitionSettings();
}

TEST_F(ViewControllerTest, ClosePathsAndSounds)
{
    auto a = screen("a");
    manager().pushViewController(a, false);
    a->setDismissRemoves(false);
    take();
    a->dismiss();
    EXPECT_EQ(take(), (Events{"sound backTapped"}));
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    a->setClosesOnOutsideTap(false);
    a->closeIfAllowed();
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    a->dismissWithEvent();
    EXPECT_EQ(take(), (Events{"disappear a", "closed a", "changed", "sound modalDisappear"}));
}

TEST_F(ViewControllerTest, DimLayer)
{
    auto a = screen("a");
    a->addDimLayer(0.5f);
    sg::LayerColor* dim = a->getDimLayer();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 127);
    EXPECT_EQ(dim->getTag(), 9999);
    EXPECT_EQ(dim->getLocalOrder(), -1);
    a->addDimLayer(0.0f);
    EXPECT_EQ(dim->getParentNode(), nullptr);
    EXPECT_EQ(a->getDimLayer()->getLocalOrder(), 0);
    EXPECT_EQ(a->getView()->getChildCount(), 1u);
}

TEST_F(ViewControllerTest, PreloadAndLoadParameters)
{
    EXPECT_THROW(ViewController::VCLoadParams(""), std::runtime_error);
    viewtest::writeCacheFile("cached.png", "x");
    ViewController::VCLoadParams params("main.json", {"main.json", "cached.png", "missing.png"}, true);
    EXPECT_EQ(params.pendingFiles(), (std::set<std::string>{"missing.png"}));
}

struct PreloadOwner : Lifetime {
    std::vector<ViewController::PreloadResult> results;
};

Download::Result downloaded(const std::string& name, int32_t error)
{
    static std::string kept;
    kept = name;
    Download::Result result;
    result.fileName = &kept;
    result.error = error;
    return result;
}

TEST_F(ViewControllerTest, PreloadResults)
{
    struct Case {
        bool requireAll;
        int32_t secondError;
        ViewController::PreloadResult expected;
    };
    const Case cases[] = {
        {false, Download::kNoError, ViewController::VCLoadParams::Succeeded},
        {false, Download::kHttpStatusError, ViewController::VCLoadParams::FailedOptional},
        {true, Download::kHttpStatusError, ViewController::VCLoadParams::FailedRequired},
    };
    for (const Case& c : cases) {
        PreloadOwner owner;
        ViewController::VCLoadParams params("main.json", {"one.png", "two.png"}, c.requireAll);
        params.preload(SafeCallback<void(ViewController::PreloadResult)>(
            [](PreloadOwner& o, ViewController::PreloadResult r) { o.results.push_back(r); }, owner));
        params.onDownloadComplete(downloaded("one.png", Download::kNoError));
        EXPECT_TRUE(owner.results.empty());
        params.onDownloadComplete(downloaded("stray.png", Download::kNoError));  // untracked: reported only
        params.onDownloadComplete(downloaded("two.png", c.secondError));
        ASSERT_EQ(owner.results.size(), 1u);
        EXPECT_EQ(owner.results[0], c.expected);
    }
    int untracked = 0;
    for (const auto& [entry, n] : CLog::registry())
        if (entry.format == "Downloaded untracked file = '%s'") untracked += n;
    EXPECT_GE(untracked, 3);
}

class DownloadingView : public View {
public:
    static DownloadingView* make()
    {
        auto* view = new DownloadingView();
        view->init();
        view->autorelease();
        return view;
    }
    using View::onLayoutDownloaded;
};

class LayoutScreen : public ViewController {
public:
    void onViewLoaded() override { ++loaded; }
    void close() override { ++closed; }
    int loaded = 0;
    int closed = 0;
};

TEST_F(ViewControllerTest, CachedLayoutLoadsInsideCreateViewAndWiresButtons)
{
    viewtest::writePng("tile.png", 4, 4, 1, 2, 3);
    viewtest::writeCacheFile("modal.json", R"({"view":{"children":[
        {"class":"button","name":"closeButton","image":"tile.png"},
        {"class":"button","name":"back_btn","image":"tile.png"}]}})");
    JsonCache::registry().erase("modal.json");
    auto modal = std::make_shared<LayoutScreen>();
    modal->loadView("modal.json");
    EXPECT_EQ(modal->loaded, 1);
    EXPECT_TRUE(modal->setCloseButton("closeButton"));
    EXPECT_FALSE(modal->setCloseButton("nope"));
    EXPECT_THROW(modal->setCloseButton("nope", true), std::runtime_error);
    EXPECT_THROW(modal->setBackButton("nope", true), std::runtime_error);
    // Without a back target the navigation button hides.
    EXPECT_TRUE(modal->setDefaultNavigationBackButton());
    EXPECT_FALSE(AugmentedNode::findChild<Button>(modal->getView(), "back_btn")->isVisible());
    EXPECT_TRUE(modal->configureChildButton("back_btn", Action<ViewController>(modal.get(), &ViewController::close)));
    EXPECT_FALSE(modal->setChildImage("nope", "placeholder.png", "tile.png", 0));
    EXPECT_TRUE(modal->setChildVisible("closeButton", false));
    EXPECT_FALSE(modal->setChildVisible("missing", false));
}

TEST_F(ViewControllerTest, FailedLayoutDownloadClosesTheController)
{
    auto screen = std::make_shared<LayoutScreen>();
    DownloadingView* view = DownloadingView::make();
    scene_ptr<DownloadingView> held(view);
    view->setViewController(screen.get());
    bool loaded = false;
    view->loadJsonFile("not_downloaded_yet.json", nullptr, [&] { loaded = true; });
    EXPECT_EQ(view->getChildCount(), 0u);
    Download::Result failed = downloaded("not_downloaded_yet.json", Download::kHttpStatusError);
    failed.httpStatus = 404;
    view->onLayoutDownloaded(failed);
    EXPECT_EQ(screen->closed, 1);
    EXPECT_FALSE(loaded);
    int reports = 0;
    for (const auto& [entry, n] : CLog::registry())
        if (entry.format == "jsonFile %s failed to download with status code %d" && entry.source == "View") reports += n;
    EXPECT_GE(reports, 1);
}

}  // namespace
