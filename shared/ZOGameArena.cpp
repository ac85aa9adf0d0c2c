// The game's part of an arena battle's launch: the arena's play area, its HUD and the set-up.

#include <memory>
#include <utility>

#include "GameNotes.h"
#include "ZOGame.h"
#include "2d/Scene.h"
#include "combat/CombatArenaPlayArea.h"
#include "combat/CombatArenaHudVC.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatLaunchParams.h"
#include "common/Notif/NC.h"
#include "core/EngineServices.h"
#include "model/Player.h"

namespace Vrn {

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
        showRootViewController(area->createHud());
    space.initCombat(params.getArenaId(), params.getPlacements(), params.getSeed(), params.getShowDialogs(), boosts);
    Notif::NC<Notif::Generic>::instance().post(GameLayerChangedNote{});
}

}  // namespace Vrn
