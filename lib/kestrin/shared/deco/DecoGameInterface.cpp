#include "deco/DecoGameInterface.h"

#include <string>

#include "2d/Scene.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "deco/DecoActions.h"
#include "deco/DecoPlayArea.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/DecorateCursor.h"
#include "deco/PlayTouchRecognizer.h"
#include "deco/Space.h"
#include "model/Player.h"
#include "view/LuaCallFrame.h"
#include "view/ScreenScale.h"

namespace Vrn {

namespace {

constexpr std::string_view kSource = "DecoGameInterface";

Space* currentSpace()
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return player ? player->getCurrentSpace() : nullptr;
}

int a_placeables(lua_State* L)
{
    Space* space = currentSpace();
    return LuaCallFrame::pushNumber(L, space ? double(space->getPlaceables().size()) : 0.0);
}

int a_placeablesWithId(lua_State* L)
{
    Space* space = currentSpace();
    if (!space) return LuaCallFrame::pushNumber(L, 0.0);
    return LuaCallFrame::pushNumber(L, double(space->getPlaceablesWithId(LuaCallFrame::text(L, 1)).size()));
}

int a_placeablesWithClass(lua_State* L)
{
    Space* space = currentSpace();
    if (!space) return LuaCallFrame::pushNumber(L, 0.0);
    return LuaCallFrame::pushNumber(L, double(space->getPlaceablesWithClass(LuaCallFrame::text(L, 1)).size()));
}

}  // namespace

DecoGameInterface& DecoGameInterface::getInstance()
{
    auto* deco = dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance());
    if (!deco) VRN_FAIL("The game interface is not a DecoGameInterface");
    return *deco;
}

DecoGameInterface::DecoGameInterface()
{
    m_overlays.game = this;
    OverlayMaker::setInstance(&m_overlays);
    DecoActions::registerActions();
}

DecoGameInterface::~DecoGameInterface()
{
    if (OverlayMaker::instance() == &m_overlays) OverlayMaker::setInstance(nullptr);
}

sg::Node* DecoGameInterface::Overlays::createOverlay(const OverlayInfo& overlay)
{
    return game->getSpriteFactory()->createOverlay(overlay);
}

sg::EventListenerTouchAllAtOnce* DecoGameInterface::getTouchListener()
{
    return PlayTouchRecognizer::getInstance().getListener();
}

PlayTouchRecognizer* DecoGameInterface::touchRecognizer()
{
    return &PlayTouchRecognizer::getInstance();
}

void DecoGameInterface::registerLuaBindings()
{
    GameInterface::registerLuaBindings();
    lua_State* L = LuaScriptManager::getInstance().m_luaState;
    LuaCallFrame::registerFunction<a_placeables>(L, "placeables");
    LuaCallFrame::registerFunction<a_placeablesWithId>(L, "placeablesWithId");
    LuaCallFrame::registerFunction<a_placeablesWithClass>(L, "placeablesWithClass");
}

void DecoGameInterface::switchPlayArea(sg::Scene* parent, std::shared_ptr<Player> player)
{
    detachPlayArea();
    m_playArea = createPlayArea(std::move(player));
    if (m_playArea) {
        parent->attachChildWithTag(m_playArea, -1, 0);
        m_playArea->setCameraMask(2, true);
        m_playArea->setPositionFromVec2(screenCenter());
    }
    const auto colour = clearColorComponents(getClearColor());
    sg::Director::getInstance()->setBackgroundColor(sg::Color4F(colour[0], colour[1], colour[2], colour[3]));
    Notif::NC<Notif::Generic>::instance().post(PlayAreaInitialized{});
}

bool DecoGameInterface::hasPlayArea()
{
    return m_playArea != nullptr;
}

void DecoGameInterface::onReset()
{
    GameInterface::onReset();
    detachPlayArea();
}

DecoPlayArea* DecoGameInterface::getPlayArea()
{
    if (!hasPlayArea()) VRN_FAIL("Called getPlayArea before play area exists");
    return m_playArea;
}

sg::Vec2 DecoGameInterface::screenCenter()
{
    const sg::Size size = ScreenScale::getVirtualSize();
    return sg::Vec2(size.width * 0.5f, size.height * 0.5f);
}

void DecoGameInterface::detachPlayArea()
{
    if (!m_playArea) return;
    DecoPlayArea* playArea = m_playArea;
    m_playArea = nullptr;
    playArea->detachFromParentWithCleanup(true);
}

std::shared_ptr<DecorateCursor> DecoGameInterface::createDecorateCursor(DecoPlayArea* playArea)
{
    return std::make_shared<DecorateCursor>(playArea);
}

SpriteFactory* DecoGameInterface::getSpriteFactory()
{
    return &m_spriteFactory;
}

}  // namespace Vrn
