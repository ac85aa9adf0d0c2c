// The game's part of an arena battle's launch: the arena's play area, its HUD and the set-up.

#include <memory>
#include <utility>

#include "GameNotes.h"
#include "ZOGame.h"
#include "2d/Scene.h"
#include "combat/CombatArenaPlayArea.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatLaunchParams.h"
#include "common/Notif/NC.h"
#include "core/EngineServices.h"
#include "model/Player.h"
#include "view/ViewController.h"

namespace Vrn {

namespace {

// The battle's HUD screen over the arena's play area.
std::shared_ptr<ViewController> makeArenaHud(Combat::ArenaPlayArea&)
{
    auto hud = std::make_shared<ViewController>();
    hud->setName("ArenaHud");
    return hud;
}

}  // namespace

DecoPlayArea* ZOGame::createPlayArea(std::shared_ptr<Player> player)
{
    if (m_launchingArena) return Combat::ArenaPlayArea::create(m_launchingArena, Combat::ArenaPlayArea::kCameraIndex);
    return newPlayArea(std::move(player));
}

void ZOGame::launchArenaBattle(sg::Scene* parent, Combat::ArenaSpace& space, const CombatLaunchParams& params,
                               const Combat::StatBoostGroup& boosts)
{
    m_launchingArena = &space;
    DecoGameInterface::switchPlayArea(parent, Player::getCurrentPlayer());
    m_launchingArena = nullptr;
    if (auto* area = dynamic_cast<Combat::ArenaPlayArea*>(hasPlayArea() ? getPlayArea() : nullptr))
        showRootViewController(makeArenaHud(*area));
    space.initCombat(params.getArenaId(), params.getPlacements(), params.getSeed(), params.getShowDialogs(), boosts);
    Notif::NC<Notif::Generic>::instance().post(GameLayerChangedNote{});
}

}  // namespace Vrn
