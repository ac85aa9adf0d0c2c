#include <gtest/gtest.h>

#include "FakeDefaults.h"
#include "TestGame.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "support/LogCapture.h"

using namespace Vrn;
using namespace Vrn::TestSupport;

namespace {

struct EffectCounter : Lifetime {
    int count = 0;
    void onEffect(const PlayEffect& e)
    {
        if (e.m_name == "cancelTapped") ++count;
    }
};

struct GameInterfaceTest : ::testing::Test {
    ManualClock clock{1'000'000};
    EngineServices saved = engineServices();
    std::vector<std::shared_ptr<ViewController>> stack;
    int saves = 0;
    EffectCounter effects;

    void SetUp() override
    {
        auto& s = engineServices();
        s.createGenericModal = [](const std::string&, const std::string&, std::function<void()>, int,
                                  const std::string&, int) { return std::make_shared<ViewController>(); };
        s.pushViewController = [this](std::shared_ptr<ViewController> vc) { stack.push_back(vc); };
        s.removeViewController = [this](std::shared_ptr<ViewController> vc) { std::erase(stack, vc); };
        s.saveGame = [this](bool, std::function<void(bool)>) { return ++saves, true; };
        Notif::NC<Notif::Generic>::instance().subscribe<PlayEffect>({&EffectCounter::onEffect, effects});
    }
    void TearDown() override
    {
        engineServices() = saved;
        EngineController::getInstance().setLastSaveSucceeded(false);
    }
};

}  // namespace

TEST_F(GameInterfaceTest, OneInstancePerProcess)
{
    LogCapture log;
    EXPECT_FALSE(GameInterface::hasInstance());
    EXPECT_THROW(GameInterface::getInstance(), std::runtime_error);
    {
        TestGame game;
        EXPECT_EQ(&GameInterface::getInstance(), &game);
        try {
            TestGame second;
            FAIL() << "a second game interface was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "A GameInterface has already been instantiated");
        }
        EXPECT_EQ(&GameInterface::getInstance(), &game);
    }
    EXPECT_FALSE(GameInterface::hasInstance());
}

TEST_F(GameInterfaceTest, ConnectionLostModalShowsAtMostEveryFiveMinutes)
{
    TestGame game;
    game.onSaveFailed();
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(effects.count, 1);
    game.onSaveFailed();  // already shown
    EXPECT_EQ(stack.size(), 1u);

    // Dismissed while saving works: quiet for 300 seconds.
    EngineController::getInstance().setLastSaveSucceeded(true);
    game.retryAfterConnectionLost();
    EXPECT_FALSE(game.isConnectionLostModalShown());
    EXPECT_EQ(game.lastConnectionRestoredTime(), clock.now());
    EXPECT_EQ(saves, 1);
    stack.clear();
    clock.advance(300);
    game.onSaveFailed();
    EXPECT_TRUE(stack.empty());
    clock.advance(1);
    game.onSaveFailed();
    EXPECT_EQ(stack.size(), 1u);

    // Dismissed while the last save failed: a new modal at once, and another save.
    EngineController::getInstance().setLastSaveSucceeded(false);
    game.retryAfterConnectionLost();
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(effects.count, 3);

    game.onSaveSucceeded();
    EXPECT_FALSE(game.isConnectionLostModalShown());
    EXPECT_EQ(stack.size(), 1u);
}

TEST_F(GameInterfaceTest, DefaultsOfGeometryVersionsAndTypes)
{
    TestGame game;
    struct V {
        const char* save;
        bool ok;
    };
    for (const V v : {V{"1.2.0", true}, V{"1.1.9", true}, V{"1.10.0", false}})
        EXPECT_EQ(game.isSaveVersionSupported(v.save), v.ok) << v.save;
    game.readSaveVersion(JsonMap(R"({"other":1})"));
    EXPECT_EQ(game.getSaveVersion(), "1.2.0");
    game.readSaveVersion(JsonMap(R"({"save_version":"1.0.3"})"));
    EXPECT_EQ(game.getSaveVersion(), "1.0.3");

    EXPECT_TRUE(game.isEngineObjectConfig("Animation3D"));
    EXPECT_FALSE(game.isEngineObjectConfig("animation3D"));
    float lo = 0, hi = 0;
    game.getScaleLimits(lo, hi);
    EXPECT_EQ(lo, 0.5f);
    EXPECT_EQ(hi, 2.0f);

    // Sticking out 10 units on the left at scale 2 moves 20 units left.
    const sg::Rect rect(-10, 0, 100, 50);
    const sg::Vec2 moved = game.clampPosition(sg::Vec2(0, 0), rect, {100, -100, 0, 200}, 2.0f);
    EXPECT_FLOAT_EQ(moved.x, -20.0f);
    EXPECT_FLOAT_EQ(moved.y, 0.0f);
    const sg::Vec2 up = game.clampPositionAt(sg::Vec2(5, 5), sg::Rect(0, 60, 10, 50), {100, 0, -50, 50}, 1.0f);
    EXPECT_FLOAT_EQ(up.y, 15.0f);

    const auto c = GameInterface::clearColorComponents(game.getClearColor());
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[2], 0.2f);
    EXPECT_EQ(game.getOpenGraphUrl(), "http://127.0.0.1:8080/og/");
}
