#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AnimationTestSupport.h"
#include "ModelTestSupport.h"
#include "ViewTestSupport.h"
#include "2d/Action.h"
#include "common/StringUtils.h"
#include "core/DeviceConfig.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheManager.h"
#include "support/LocalHttpServer.h"
#include "view/AnimationPool.h"
#include "view/AnimationSprite.h"
#include "view/ScreenScale.h"

namespace {

using Vrn::AnimationPool;
using Vrn::AnimationRequestorHandle;
using Event = std::pair<std::string, bool>;

// A requestor that records what the pool tells it.
class Recorder : public Vrn::AnimationRequestor {
public:
    explicit Recorder(std::vector<Event>& log) : m_log(log) {}
    void animationReady(const std::string& sheet) override { m_log.emplace_back(sheet, true); }
    void animationUnloaded(const std::string& sheet) override { m_log.emplace_back(sheet, false); }
    AnimationRequestorHandle handle() { return AnimationRequestorHandle{this, token}; }
    std::shared_ptr<void> token = std::make_shared<int>(0);

private:
    std::vector<Event>& m_log;
};

std::string sheetName(int i) { return "ap-" + std::to_string(i) + ".plist"; }

class AnimationPoolTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // Every refresh request that misses the cache is answered 404.
        http.set("ap-missing.plist", {404, "", "", 0});
        http.set("ap-missing.png", {404, "", "", 0});
        Vrn::FileCacheManager::getInstance().removeFile("ap-missing.plist");
        for (int i = 0; i < 11; ++i) animtest::writeSheet("ap-" + std::to_string(i), {{"ap_1", i}});
    }
    Vrn::TestSupport::LocalHttpServer& http = modeltest::loopbackServer();
};

TEST_F(AnimationPoolTest, AtMostThePoolSizeIsActiveAndRefreshReselects)
{
    AnimationPool pool;
    ASSERT_EQ(pool.poolSize(), 10);
    std::vector<Event> log;
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 11; ++i) {
        recorders.push_back(std::make_unique<Recorder>(log));
        pool.request(sheetName(i), recorders.back()->handle());
    }
    recorders.push_back(std::make_unique<Recorder>(log));
    pool.request("ap-missing.plist", recorders.back()->handle());

    EXPECT_EQ(pool.active().size(), 10u);
    EXPECT_EQ(pool.verified().size(), 11u);
    EXPECT_EQ(pool.requested().size(), 12u);
    EXPECT_FALSE(pool.active().count(sheetName(10)));
    ASSERT_EQ(log.size(), 10u);
    EXPECT_EQ(log.front(), Event(sheetName(0), true));

    // A second requestor of an active name while the pool is full hears nothing yet.
    Recorder late(log);
    pool.request(sheetName(0), late.handle());
    EXPECT_EQ(log.size(), 10u);

    EXPECT_THROW(pool.refresh(0.0f), std::runtime_error);
    EXPECT_THROW(pool.refresh(1.5f), std::runtime_error);
    for (int round = 0; round < 8; ++round) {
        log.clear();
        pool.refresh(round % 2 ? 1.0f : 0.5f);
        EXPECT_EQ(pool.active().size(), 10u);
        EXPECT_FALSE(pool.active().count("ap-missing.plist"));
        bool added = false;
        for (const Event& e : log) {
            if (e.second) added = true;
            else EXPECT_FALSE(added) << "a removal after an addition";
        }
    }
}

TEST_F(AnimationPoolTest, DeadRequestorsAreDroppedAndSmallPoolsStay)
{
    AnimationPool pool;
    std::vector<Event> log;
    Recorder a(log), b(log);
    pool.request(sheetName(0), a.handle());
    pool.request(sheetName(1), b.handle());
    EXPECT_EQ(pool.active().size(), 2u);
    log.clear();
    pool.refresh(0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pool.active().size(), 2u);

    b.token.reset();
    pool.refresh(0.5f);
    EXPECT_FALSE(pool.active().count(sheetName(1)));
    EXPECT_FALSE(pool.requested().count(sheetName(1)));
    pool.unsubscribe(sheetName(0), a.handle());
    EXPECT_TRUE(pool.active().empty());

    EXPECT_THROW(AnimationPool::imageNameFor("sheet"), std::runtime_error);
    EXPECT_THROW(AnimationPool::plistNameFor("sheet"), std::runtime_error);
    EXPECT_EQ(AnimationPool::imageNameFor("a.b.plist"), "a.b.png");
}

TEST_F(AnimationPoolTest, MissingSheetsAreDownloadedThenVerified)
{
    Vrn::FileCacheManager& files = Vrn::FileCacheManager::getInstance();
    // The served sheet is a generated one, read back and removed from the cache.
    animtest::writeSheet("ap-src", {{"dl_1", 0}});
    std::string plist, png;
    ASSERT_TRUE(files.readFile(plist, "ap-src.plist"));
    ASSERT_TRUE(files.readFile(png, "ap-src.png"));
    for (const char* name : {"ap-src.plist", "ap-src.png", "ap-dl.plist", "ap-dl.png"}) files.removeFile(name);
    auto md5 = [](const std::string& body) { return "\"" + Vrn::StringUtils::md5Hex(body) + "\""; };
    http.set("ap-dl.plist", {200, plist, md5(plist), 0});
    http.set("ap-dl.png", {200, png, md5(png), 0});

    AnimationPool pool;
    std::vector<Event> log;
    Recorder fetched(log), failed(log);
    pool.request("ap-dl.plist", fetched.handle());
    pool.request("ap-missing.plist", failed.handle());
    EXPECT_TRUE(pool.active().empty());
    for (int i = 0; i < 2000 && !pool.active().count("ap-dl.plist"); ++i) {
        Vrn::Download::detail::getQueue().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(pool.active().count("ap-dl.plist"));
    EXPECT_EQ(log, (std::vector<Event>{{"ap-dl.plist", true}}));
    for (int i = 0; i < 50; ++i) Vrn::Download::detail::getQueue().step();
    EXPECT_FALSE(pool.verified().count("ap-missing.plist"));
    EXPECT_TRUE(pool.requested().count("ap-missing.plist"));
}

TEST_F(AnimationPoolTest, SpritePlaysThroughThePoolAndStopsWhenUnloaded)
{
    viewtest::writePng("as-base.png", 4, 4, 0, 0, 0);
    animtest::writeSheet("as-run", {{"run_2", 1}, {"run_1", 0}});
    auto sprite = Vrn::AnimationSprite::create(Vrn::FileCacheManager::getInstance().getFullPath("as-base.png").c_str());
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(Vrn::AnimationSprite::create("as-nowhere.png"));

    int readyCalls = 0;
    sprite->playAnimationFull("run", "as-run.plist", -2, 7, true,
                              [&readyCalls](Vrn::AnimationSprite*, sg::Action* action) {
                                  ++readyCalls;
                                  EXPECT_EQ(action->getTag(), 7);
                              },
                              0.1f);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(sprite->heldSheet(), "as-run.plist");
    EXPECT_TRUE(sprite->requestedSheet().empty());
    EXPECT_EQ(sprite->countRunningActions(), 1);
    EXPECT_EQ(static_cast<int>(sprite->getTextureArea().origin.x), 0);  // run_1 first

    sprite->animationUnloaded("as-other.plist");
    EXPECT_EQ(sprite->countRunningActions(), 1);
    sprite->animationUnloaded("as-run.plist");
    EXPECT_EQ(sprite->countRunningActions(), 0);
    sprite->playAnimation("run", "as-run.plist", 0.1f);
    EXPECT_EQ(sprite->countRunningActions(), 1);
    // A report for a sheet no longer asked for is ignored.
    sprite->animationReady("as-run.plist");
    EXPECT_EQ(sprite->countRunningActions(), 1);
    AnimationPool::getInstance().unsubscribe("as-run.plist", sprite->handle());
}

TEST_F(AnimationPoolTest, APendingRequestIsReleasedBeforeTheNextOne)
{
    viewtest::writePng("as-pend.png", 4, 4, 0, 0, 0);
    auto sprite = Vrn::AnimationSprite::create(Vrn::FileCacheManager::getInstance().getFullPath("as-pend.png").c_str());
    ASSERT_TRUE(sprite);
    AnimationPool& pool = AnimationPool::getInstance();
    sprite->playAnimation("a", "as-pend-a.plist", 0.1f);
    EXPECT_EQ(sprite->requestedSheet(), "as-pend-a.plist");
    EXPECT_TRUE(pool.requested().count("as-pend-a.plist"));
    // The same sheet again: released, then asked for anew.
    sprite->playAnimation("a", "as-pend-a.plist", 0.1f);
    EXPECT_TRUE(pool.requested().count("as-pend-a.plist"));
    sprite->playAnimation("b", "as-pend-b.plist", 0.1f);
    EXPECT_FALSE(pool.requested().count("as-pend-a.plist"));
    EXPECT_TRUE(pool.requested().count("as-pend-b.plist"));
    pool.unsubscribe("as-pend-b.plist", sprite->handle());
}

TEST_F(AnimationPoolTest, ScalesAreRelativeToTheAssetScale)
{
    setUpStage(1440.0f, 960.0f);
    Vrn::ScreenScale::setMaxAssetScale(2);  // content scale 3, asset scale 2
    Vrn::DeviceConfig::getInstance().maxAssetSize = 4;
    viewtest::writePng("as-scale.png", 4, 4, 0, 0, 0);
    auto sprite = Vrn::AnimationSprite::create(Vrn::FileCacheManager::getInstance().getFullPath("as-scale.png").c_str());
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->scaleFactor(), 1.5f);
    sprite->setUniformScale(0.5f);
    EXPECT_FLOAT_EQ(sprite->sg::Sprite::getUniformScale(), 0.75f);
    EXPECT_FLOAT_EQ(sprite->getUniformScale(), 0.5f);
}

}  // namespace
