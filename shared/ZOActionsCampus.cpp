#include <climits>
#include <sstream>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "Building.h"
#include "Character.h"
#include "Campus.h"
#include "CraftBuilding.h"
#include "Debris.h"
#include "DialogNotes.h"
#include "District.h"
#include "DooberManager.h"
#include "HudController.h"
#include "HudNotes.h"
#include "RelicManager.h"
#include "ScreenActions.h"
#include "Squatter.h"
#include "TeaserBuilding.h"
#include "ZOActions.h"
#include "ZOActionsCampusSupport.h"
#include "ZOGame.h"
#include "ZOPlayArea.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "ZOShopDrawerController.h"
#include "ZOShopOfferManager.h"
#include "2d/ActionInstant.h"
#include "2d/Node.h"
#include "common/DLog.h"
#include "core/EngineController.h"
#include "deco/DecoGameInterface.h"

namespace Vrn::ZOActions {

namespace CampusSupport {

ZOPlayer* localPlayer()
{
    return ZOPlayer::tryGetLocal().get();
}

Campus* localCampus()
{
    ZOPlayer* player = localPlayer();
    return player ? player->currentCampusOrNull() : nullptr;
}

CameraCentring& cameraCentring()
{
    static CameraCentring centring;
    return centring;
}

void centerCamera(TiledEntity* entity, std::function<void()> onArrival)
{
    if (cameraCentring()) {
        cameraCentring()(entity, std::move(onArrival));
        return;
    }
    auto* game = GameInterface::hasInstance() ? dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance()) : nullptr;
    auto* area = game && game->hasPlayArea() ? dynamic_cast<ZOPlayArea*>(game->getPlayArea()) : nullptr;
    if (!area) return;
    sg::Action* callback = onArrival ? sg::CallFunc::make(std::move(onArrival)) : nullptr;
    area->centerOnBuilding(entity, "goButton", callback, true, sg::Vec3(), 0.5f, 0.0f, -1.5f, 0.5f, -1.0f, 0.0f);
}

}  // namespace CampusSupport

namespace {

using CampusSupport::centerCamera;
using CampusSupport::localCampus;
using CampusSupport::localPlayer;
using CampusSupport::post;

// The arrival step for debris: the debris to select is the one closest to being cleared.
std::function<void()> debrisArrival(Campus& campus, const Space::PlaceableList& list)
{
    Debris* chosen = nullptr;
    int64_t best = INT_MAX;
    for (Placeable* placeable : list) {
        auto* debris = dynamic_cast<Debris*>(placeable);
        if (!debris) continue;
        int64_t score = 2147483646;
        if (debris->isClearing()) score = debris->clearRemaining() < 0 ? 0 : static_cast<int64_t>(debris->clearRemaining());
        if (score < best) {
            best = score;
            chosen = debris;
        }
    }
    if (!chosen) return {};
    if (chosen->isInCampusDistrict()) {
        if (chosen->isClearing() && chosen->clearRemaining() <= 0) return {};
        return [chosen] { chosen->onSelected(true); };
    }
    const std::shared_ptr<District> block = campus.lockedDistrictAt(chosen->getFarCorner());
    if (!block) return {};
    return [block] { block->onSelected(false); };
}

void selectPlaceable(const std::string& argument)
{
    const std::vector<std::string> args = unpackArguments(argument);
    Campus* campus = localCampus();
    if (!campus) return;
    const Space::PlaceableList list = campus->getPlaceablesWithId(args[0]);
    if (list.empty()) return;
    Placeable* first = list.front();
    if (dynamic_cast<Debris*>(first)) {
        centerCamera(first, debrisArrival(*campus, list));
        return;
    }
    bool selected = true;
    if (args.size() >= 2) {
        std::istringstream in(args[1]);
        in >> selected;
    }
    centerCamera(first, [first, selected] { first->onSelected(selected); });
}

void buyAndPlaceBuilding(const std::string& argument)
{
    const std::shared_ptr<HudController> hud = HudController::current();
    ZOShopDrawerController* drawer = hud ? hud->shopDrawer() : nullptr;
    if (!drawer || !drawer->hasOffer(argument)) return;
    ShopOffer* offer = ZOShopOfferManager::instance().findOffer(argument);
    if (!offer) return;
    if (offer->isLocked()) drawer->showEntry(argument);
    else offer->applyPurchase();
}

void clearTeaserBuilding(const std::string& argument)
{
    Campus* campus = localCampus();
    if (!campus) return;
    const std::vector<Building*> buildings = campus->buildingsWithId(argument, true);
    if (buildings.empty()) return;
    if (auto* teaser = dynamic_cast<TeaserBuilding*>(buildings.front())) teaser->requestClear();
}

void changeQuestBuildingState(const std::string& argument)
{
    const std::vector<std::string> args = unpackColonList(argument);
    if (args.size() != 2) VRN_FAIL("Improper format for action to advance QuestBuilding state (%s)", argument.c_str());
    ZOPlayer::local()->currentCampus().updateQuestBuildingState(args[0], args[1]);
}

void unlockDistrict(const std::string& argument)
{
    Campus* campus = localCampus();
    if (!campus) return;
    if (const std::shared_ptr<District> block = campus->lockedDistrictWithId(argument)) campus->clearDistrict(block);
}

void enterDecoMode(const std::string&)
{
    if (const std::shared_ptr<HudController> hud = HudController::current()) hud->onMoveButton();
}

// Back to the local player's campus: a new play area on the running scene and its HUD as the root
// screen.
void launchDeco(const std::string&)
{
    if (!GameInterface::hasInstance() || !dynamic_cast<ZOGame*>(&GameInterface::getInstance())) return;
    EngineController::getInstance().showRemotePlayer(nullptr);
}

// Whether the piece is a whole 32-bit integer: an optional sign and digits only.
bool readPosition(const std::string& piece, int32_t& position)
{
    size_t start = piece.empty() || (piece[0] != '-' && piece[0] != '+') ? 0 : 1;
    if (start >= piece.size()) return false;
    for (size_t i = start; i < piece.size(); ++i)
        if (piece[i] < '0' || piece[i] > '9') return false;
    const auto [value, ok] = parseInt32WithDefault(piece, 0);
    position = value;
    return ok;
}

void spawnRelic(const std::string& argument)
{
    const std::vector<std::string> args = unpackColonList(argument);
    if (args.size() < 2) {
        VRN_ZOACTIONS_ERROR("expected two arguments (spawner id, relic id)");
        return;
    }
    Campus* campus = localCampus();
    if (!campus) return;
    RelicSpawnerRecord& spawner = campus->relicManager().getSpawner(checkedVectorAt(args, 0, "arguments", "0"));
    int32_t position = -1;
    if (args.size() > 2) {
        const std::string& piece = checkedVectorAt(args, 2, "arguments", "2");
        int32_t wanted = 0;
        if (!readPosition(piece, wanted))
            VRN_ZOACTIONS_ERROR("Failed to get relic spawn position: %s",
                                ("Invalid conversion from '" + piece + "'").c_str());
        else if (wanted >= 0 && !spawner.relics.count(wanted))
            position = wanted;
    }
    // The lowest free position otherwise.
    if (position < 0)
        for (position = 0; spawner.relics.count(position); ++position) {
        }
    RelicRecord& relic = spawner.relics[position];
    relic.relicId = checkedVectorAt(args, 1, "arguments", "1");
    if (args.size() != 6) return;
    const std::string& guardType = checkedVectorAt(args, 4, "arguments", "4");
    if (guardType.empty()) VRN_FAIL("RelicSpawner::getRelicGaurdType called with invalid type, %s.", guardType.c_str());
    RelicGuardRecord guard;
    guard.guardId = checkedVectorAt(args, 3, "arguments", "3");
    guard.guardTypeId = guardType;
    guard.rank = checkedVectorAt(args, 5, "arguments", "5") == "Hard" ? 1 : 0;
    relic.guard = guard;
}

void spawnSquatter(const std::string& argument)
{
    Campus* campus = localCampus();
    Campus::SquatterSpawnRequest request;
    request.squatterId = argument;
    if (!campus || !campus->trySpawnSquatter(request))
        VRN_ZOACTIONS_ERROR("Failed to add squatter to campus. [id=%s]", argument.c_str());
}

void despawnSquatter(const std::string& argument)
{
    Campus* campus = localCampus();
    const std::shared_ptr<Squatter> squatter = campus ? campus->findSquatter(argument) : nullptr;
    if (!squatter) {
        VRN_ZOACTIONS_ERROR("Failed to find squatter on campus. [id=%s]", argument.c_str());
        return;
    }
    campus->removeSquatter(squatter);
}

void selectSquatter(const std::string& argument)
{
    Campus* campus = localCampus();
    const std::shared_ptr<Squatter> squatter = campus ? campus->findSquatter(argument) : nullptr;
    if (!squatter) {
        VRN_ZOACTIONS_ERROR("Tried to select a squatter that doesn't exist %s", argument.c_str());
        return;
    }
    squatter->onSelected(true);
    post(CloseShopNote{});
}

// The campus boss of the entity id in its ready state, or null.
std::shared_ptr<BossCharacter> readyBoss(const std::string& id)
{
    Campus* campus = localCampus();
    auto boss = campus ? std::dynamic_pointer_cast<BossCharacter>(campus->findEntityById(id)) : nullptr;
    return boss && boss->tierState() == TieredBossInterface::kActive ? boss : nullptr;
}

void selectBossGoonSquatter(const std::string& argument)
{
    Campus* campus = localCampus();
    if (!campus) return;
    for (const std::string& id : unpackArguments(argument)) {
        for (const std::shared_ptr<ZOActor>& actor : campus->allActors()) {
            if (actor->getId() != id || !dynamic_cast<BossGoonSquatter*>(actor.get())) continue;
            actor->onSelected(true);
            return;
        }
    }
}

void showBossTier(const std::string& argument)
{
    const std::vector<std::string> args = unpackArguments(argument);
    if (args.size() != 2) return;
    const std::shared_ptr<BossCharacter> boss = readyBoss(args[0]);
    if (!boss) return;
    const auto [tier, ok] = parseInt32WithDefault(args[1], -1);
    if (!ok) VRN_FAIL("Invalid conversion from '%s'", args[1].c_str());
    // While a guard of the posse stands the posse screen comes first, else the tier's battle.
    for (const auto& guard : boss->posse()) {
        if (guard && !guard->isRemoved()) {
            post(ShowBossNote{boss.get()});
            return;
        }
    }
    post(ShowBossBattleNote{boss.get(), tier});
}

void showCrafter(const std::string& argument)
{
    Campus* campus = localCampus();
    if (!campus) return;
    for (ZOPlaceable* placeable : campus->craftBuildings()) {
        auto* crafter = dynamic_cast<CraftBuilding*>(placeable);
        if (!crafter) continue;
        centerCamera(crafter, {});
        post(ShowCrafterNote{crafter, argument});
        return;
    }
}

void showOrderBoard(const std::string& argument)
{
    ShowProceduralMissionsNote note;
    Campus* campus = localCampus();
    note.orderBoard = campus ? campus->orderBoard() : nullptr;
    bool highlight = false;
    for (const std::string& piece : unpackArguments(argument)) {
        if (piece == "highlightLoot") highlight = true;
        else note.items.emplace_back(piece, highlight);
    }
    post(note);
}

void showOrderBoardDialog(const std::string& argument)
{
    // No crate is ready until the order board's crates come: the board's screen opens.
    ShowProceduralMissionsNote note;
    note.orderBoard = ZOPlayer::local()->currentCampus().orderBoardChecked();
    note.text = argument;
    post(note);
}

void setCustomTooltip(const std::string& argument)
{
    const std::vector<std::string> args = unpackColonList(argument);
    if (args.size() != 2) {
        VRN_ZOACTIONS_ERROR("Invalid parameter passed to setCustomTooltip '%s'", argument.c_str());
        return;
    }
    Campus* campus = localCampus();
    if (const std::shared_ptr<Character> hero = campus ? campus->findCharacterById(args[0]) : nullptr)
        hero->setCustomTooltip(args[1]);
}

void clearCustomTooltip(const std::string& argument)
{
    Campus* campus = localCampus();
    if (const std::shared_ptr<Character> hero = campus ? campus->findCharacterById(argument) : nullptr)
        hero->setCustomTooltip("");
}

void setDooberHold(bool paused)
{
    ZOPlayer::local()->dooberManager()->setAutocollectPaused(paused);
}

}  // namespace

Table campusActions()
{
    return {
        {"placeBuilding",
         [](const std::string& argument) { ZOShopOfferManager::instance().applyPurchase(argument); }},
        {"pauseDooberAutocollection", [](const std::string&) { setDooberHold(true); }},
        {"resumeDooberAutocollection", [](const std::string&) { setDooberHold(false); }},
        {"selectPlaceable", &selectPlaceable},
        {"unlockDistrict", &unlockDistrict},
        {"launchDeco", &launchDeco},
        {"showOrderBoard", &showOrderBoard},
        {"showOrderBoardDialog", &showOrderBoardDialog},
        {"showCrafter", &showCrafter},
        {"setCustomTooltip", &setCustomTooltip},
        {"clearCustomTooltip", &clearCustomTooltip},
        {"collectDoobers",
         [](const std::string&) { ZOPlayer::local()->dooberManager()->collectAutocollectDoobers(); }},
        {"buyAndPlaceBuilding", &buyAndPlaceBuilding},
        {"enterDecoMode", &enterDecoMode},
        {"addQuestBuilding",
         [](const std::string& argument) { ZOPlayer::local()->currentCampus().createAndAddQuestBuilding(argument); }},
        {"changeQuestBuildingState", &changeQuestBuildingState},
        {"refreshQuestBuildingState",
         [](const std::string& argument) {
             ZOPlayer::local()->currentCampus().updateQuestBuildingState(argument, "");
         }},
        {"selectSquatter", &selectSquatter},
        {"clearTeaserBuilding", &clearTeaserBuilding},
        {"selectBoss",
         [](const std::string& argument) {
             if (const std::shared_ptr<BossCharacter> boss = readyBoss(argument)) boss->onSelected(true);
         }},
        {"showBossTier", &showBossTier},
        {"showGoonCrafterModal", &ScreenActions::showGoonCrafterModal},
        {"showGoonResearcherModal", &ScreenActions::showGoonResearcherModal},
        {"checkEntityDespawn",
         [](const std::string&) {
             if (ZOPlayer* player = localPlayer())
                 for (const std::shared_ptr<Campus>& campus : player->campuses()) campus->sweepActors();
         }},
        {"selectBossGoonSquatter", &selectBossGoonSquatter},
        {"showBossCooldownModal", &ScreenActions::showBossCooldownModal},
        {"swapBuilding",
         [](const std::string& argument) {
             const std::vector<std::string> args = unpackArguments(argument);
             ZOPlayer::local()->currentCampus().swapBuilding(checkedVectorAt(args, 0, "args", "0"),
                                                             checkedVectorAt(args, 1, "args", "1"));
         }},
        {"spawnRelic", &spawnRelic},
        {"spawnSquatter", &spawnSquatter},
        {"despawnSquatter", &despawnSquatter},
        {"spawnRelic", &spawnRelic},
    };
}

}  // namespace Vrn::ZOActions
