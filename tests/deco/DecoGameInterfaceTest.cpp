#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "2d/Scene.h"
#include "base/Director.h"
#include "common/Lua/LuaScriptManager.h"
#include "core/ActionPerformer.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/FloorPlan.h"
#include "deco/OverlayInfo.h"
#include "DecoFixtures.h"
#include "DecoGameFixture.h"

namespace {

using namespace Vrn;
using DecoTest::Piece;

class DecoGameInterfaceTest : public ::testing::Test {
protected:
    DecoGameInterfaceTest()
    {
        ActionPerformer::testing::clearActions();
        game = std::make_unique<DecoTest::TestDecoGame>();
        player = std::make_shared<DecoTest::LevelPlayer>();
        space = std::make_unique<Space>(player.get());
        space->getFloorPlan()->extendBounds({0.0f, 0.0f}, {8.0f, 8.0f}, 0);
    }
    ~DecoGameInterfaceTest() override
    {
        Player::setCurrentPlayer(nullptr);
        space.reset();
        player.reset();
        game.reset();
        ActionPerformer::testing::clearActions();
    }

    void enterSpace()
    {
        player->space = space.get();
        Player::setCurrentPlayer(player);
    }
    Piece* add(const std::string& id, const std::string& className, sg::Vec2 at)
    {
        auto* piece = new Piece(id);
        piece->setClassName(className);
        piece->setPlacement(at, {1.0f, 1.0f}, 0.0f);
        space->addPlaceable(piece);
        return piece;
    }
    static double evaluate(const std::string& expression)
    {
        lua_State* L = LuaScriptManager::getInstance().m_luaState;
        EXPECT_EQ(luaL_dostring(L, ("return " + expression).c_str()), 0) << lua_tostring(L, -1);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }
    static void perform(const std::string& name, const std::string& parameter)
    {
        ActionPerformer::actions().at(name)(parameter);
    }

    std::unique_ptr<DecoTest::TestDecoGame> game;
    std::shared_ptr<DecoTest::LevelPlayer> player;
    std::unique_ptr<Space> space;
};

// --- Script functions ----------------------------------------------------------------------

TEST_F(DecoGameInterfaceTest, PlaceableCountsOfTheCurrentSpace)
{
    game->registerLuaBindings();
    // No player, then a player without a space: every count is 0.
    EXPECT_EQ(evaluate("placeables()"), 0.0);
    player->space = nullptr;
    Player::setCurrentPlayer(player);
    EXPECT_EQ(evaluate("placeablesWithId('hut')"), 0.0);

    enterSpace();
    add("hut", "House", {0.0f, 0.0f});
    add("hut", "House", {2.0f, 0.0f});
    add("tree", "Plant", {4.0f, 0.0f});
    EXPECT_EQ(evaluate("placeables()"), 3.0);
    EXPECT_EQ(evaluate("placeablesWithId('hut')"), 2.0);
    EXPECT_EQ(evaluate("placeablesWithId('well')"), 0.0);
    EXPECT_EQ(evaluate("placeablesWithClass('Plant')"), 1.0);
    // A missing argument counts as the empty text.
    EXPECT_EQ(evaluate("placeablesWithClass()"), 0.0);
}

// --- Play area switching --------------------------------------------------------------------

TEST_F(DecoGameInterfaceTest, WithoutAPlayAreaTheSwitchStillAnnouncesItself)
{
    DecoTest::NoteCounter<PlayAreaInitialized> initialized;
    EXPECT_FALSE(game->hasPlayArea());
    EXPECT_FATAL(game->getPlayArea(), "Called getPlayArea before play area exists");

    sg::Director::getInstance();
    sg::Scene* scene = sg::Scene::make();
    scene->retain();
    const std::size_t children = scene->getChildCount();
    game->switchPlayArea(scene, player);
    EXPECT_FALSE(game->hasPlayArea());
    EXPECT_EQ(initialized.count, 1);
    EXPECT_EQ(scene->getChildCount(), children);
    scene->release();
}

// --- Overlays ---------------------------------------------------------------------------------

TEST_F(DecoGameInterfaceTest, OverlayKindsWithoutNodes)
{
    SpriteFactory& factory = *game->getSpriteFactory();
    OverlayInfo overlay;
    overlay.kind = 5;
    EXPECT_EQ(factory.createOverlay(overlay), nullptr);
    overlay.kind = OverlayInfo::AnimatedSprite;
    EXPECT_EQ(factory.createOverlay(overlay), nullptr);
    overlay.kind = OverlayInfo::ParticleEffect;
    EXPECT_FATAL(factory.createOverlay(overlay), "Attempt to create a ParticleEffect Overlay without plists");
}

// --- Script actions ---------------------------------------------------------------------------

TEST_F(DecoGameInterfaceTest, ShopActionsForwardTheirParameter)
{
    perform("showShop", "decor");
    perform("showShopTab", "decor");
    perform("showShopItem", "fountain");
    perform("showInventory", "ignored");
    perform("showBoosterPack", "pack1");
    perform("buyNow", "gem");
    EXPECT_EQ(game->dialogs.calls,
              (std::vector<std::string>{"showShopTab(decor)", "showShopTab(decor)", "showShopItem(fountain)",
                                        "showInventory()", "showBoosterPack(pack1)", "buyNow(gem)"}));
}

TEST_F(DecoGameInterfaceTest, SelectActionsPickTheFirstPlaceable)
{
    enterSpace();
    Piece* first = add("hut", "House", {0.0f, 0.0f});
    Piece* second = add("hut", "House", {2.0f, 0.0f});
    DecoTest::NoteCounter<PlaceableSelectedNote> selected;

    perform("selectPlaceableId", "hut");
    perform("selectOrCollectPlaceableId", "hut");
    perform("selectPlaceableClass", "House");
    perform("selectOrCollectPlaceableClass", "House");
    ASSERT_EQ(selected.count, 4);
    for (const auto& note : selected.notes) EXPECT_EQ(note.placeable, first);
    (void)second;
    EXPECT_TRUE(game->dialogs.calls.empty());

    // Unknown ids open the shop at the item; unknown classes do nothing.
    perform("selectPlaceableId", "well");
    perform("selectOrCollectPlaceableId", "gate");
    perform("selectPlaceableClass", "Tower");
    perform("selectOrCollectPlaceableClass", "Tower");
    EXPECT_EQ(game->dialogs.calls, (std::vector<std::string>{"showShopItem(well)", "showShopItem(gate)"}));
    EXPECT_EQ(selected.count, 4);
}

TEST_F(DecoGameInterfaceTest, SelectActionsNeedAPlayer)
{
    for (const char* name :
         {"selectPlaceableId", "selectPlaceableClass", "selectOrCollectPlaceableId", "selectOrCollectPlaceableClass"})
        EXPECT_FATAL(perform(name, "hut"), "Invalid player");
    // A player without a space: nothing happens.
    Player::setCurrentPlayer(player);
    perform("selectPlaceableId", "hut");
    EXPECT_TRUE(game->dialogs.calls.empty());
}

TEST_F(DecoGameInterfaceTest, LaterRegistrationsLeaveTheActionsInPlace)
{
    bool replaced = false;
    ActionPerformer::addActions({{"showShop", [&](const std::string&) { replaced = true; }}});
    perform("showShop", "tab");
    EXPECT_FALSE(replaced);
    EXPECT_EQ(game->dialogs.calls, (std::vector<std::string>{"showShopTab(tab)"}));
}

}  // namespace
