// Camera and navigation actions: place the campus camera, follow actors, and bring campus
// objects into view with the one go-to pan.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Block.h"
#include "BlockManager.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "Debris.h"
#include "DialogNotes.h"
#include "GameLogicParameters.h"
#include "HudNotes.h"
#include "PanInfoStruct.h"
#include "RentBuilding.h"
#include "Squatter.h"
#include "ZOActions.h"
#include "ZOActor.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "common/CLog.h"
#include "common/JSONNode.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "deco/DecoGameInterface.h"
#include "view/ArcBallCamera.h"

namespace Vrn::ZOActions {

namespace {

Campus& campus()
{
    return ZOPlayer::local()->currentCampus();
}

// The campus play area; null while another play area is current.
ZOPlayArea* campusPlayArea()
{
    return dynamic_cast<ZOPlayArea*>(DecoGameInterface::getInstance().getPlayArea());
}

// The go-to pan: the target centred at its own zoom, with a pan back on tap-away.
void goTo(ZOPlayArea* area, TiledEntity* target)
{
    if (!area || !target) return;
    area->centerOnBuilding(target, "goButton", nullptr, true, sg::Vec3(0.0f, 0.0f, 0.0f), 0.5f, 0.0f, -1.5f, 0.5f,
                           -1.0f, 0.0f);
}

void follow(ZOActor& actor, bool keepSavedZoom, bool allowRetarget, float defaultPanTime)
{
    actor.startCameraFollow("goButton", keepSavedZoom, allowRetarget, 0.5f, defaultPanTime, 0.0f, 0.0f);
}

void setCameraPos(const std::string& argument)
{
    const std::vector<std::string> pieces = unpackArguments(argument);
    float x = 0.0f;
    float y = 0.0f;
    if (pieces.size() >= 2) {
        x = parseFloatWithDefault(pieces[0], 0.0f).first;
        y = parseFloatWithDefault(pieces[1], 0.0f).first;
    } else {
        // Two blank-separated numbers; what does not read stays 0.
        std::istringstream in(argument);
        if (!(in >> x)) x = 0.0f;
        if (!(in >> y)) y = 0.0f;
    }
    Notif::NC<Notif::Generic>::instance().post(PanInfoStruct(sg::Vec2(x, y), 0.0f, 1.0f));
}

void setCameraZoom(const std::string& argument)
{
    ZOPlayArea* area = campusPlayArea();
    if (!area) return;
    const float zoom = parseFloatWithDefault(unpackArguments(argument).front(), 0.0f).first;
    area->stopCameraFollow();
    if (ArcBallCamera* camera = area->camera()) camera->setZoom(zoom);
}

void followActor(const std::string& id, bool keepSavedZoom)
{
    if (const std::shared_ptr<ZOActor> actor = campus().findEntityById(id)) follow(*actor, keepSavedZoom, false, 0.5f);
}

void unfollowCharacter(const std::string& id)
{
    if (const std::shared_ptr<ZOActor> actor = campus().findEntityById(id)) actor->stopCameraFollow();
}

void setZoomLevel(const std::string& argument)
{
    const float zoom = requireFloat(argument.empty() ? std::string("40") : argument);
    if (ZOPlayArea* area = campusPlayArea()) area->setZoomAndSave(false, zoom);
}

void resetCamera(const std::string&)
{
    ZOPlayArea* area = campusPlayArea();
    if (!area) return;
    area->setCameraTarget(ZOPlayArea::startCameraTarget(), false);
    area->setZoomAndSave(false, ZOPlayArea::startCameraZoom());
}

// A world point from a JSON array: fatal with fewer than three elements.
sg::Vec3 pointFrom(const JSONNode& node)
{
    return JsonVectorTraits<sg::Vec3, 3>::fromNode(node);
}

void setCamera(const std::string& argument)
{
    const JsonMap arguments = parseJsonArguments(argument);
    ZOPlayArea* area = campusPlayArea();
    if (!area) return;
    const JSONNode& object = arguments.node();
    if (JSONNode** center = object.findChild("center"); center != object.end() && (*center)->type() == kJSONArray)
        area->setCameraTarget(pointFrom(**center), false);
    if (JSONNode** zoom = object.findChild("zoom"); zoom != object.end() && (*zoom)->type() == kJSONNumber)
        area->setZoomAndSave(false, float((*zoom)->asDouble()));
}

void goToCharacter(const std::string& id)
{
    ZOPlayArea* area = campusPlayArea();
    Campus& here = campus();
    if (const std::shared_ptr<Character> hero = here.findCharacterById(id)) {
        if (hero->currentAction())
            follow(*hero, false, true, 0.5f);
        else
            goTo(area, hero.get());
        return;
    }
    if (const std::shared_ptr<ZOActor> actor = here.findEntityById(id)) goTo(area, actor.get());
    VRN_CLOG_NAMED("ZOActions", "Tried to go to a character that doesn't exist %s", id.c_str());
}

// The hero's action screen when it is unlocked, else the go-to pan on it.
void heroActionOrPan(Character& hero, const std::string& actionId, bool centerWhenFinished, bool subjectOfAction)
{
    if (hero.unlockState() != Character::Unlocked) {
        goTo(campusPlayArea(), &hero);
        return;
    }
    Character* subject = &hero;
    if (subjectOfAction) {
        if (CharacterAction* action = hero.currentAction())
            if (Character* recorded = action->character()) subject = recorded;
    }
    Notif::NC<Notif::Generic>::instance().post(ShowCharActionModalNote{subject, actionId, false, centerWhenFinished});
}

void goToCharacterAction(const std::string& argument)
{
    const std::vector<std::string> pieces = unpackArguments(argument);
    if (pieces.size() != 2) return;
    if (const std::shared_ptr<Character> hero = campus().findCharacterById(pieces[0]))
        heroActionOrPan(*hero, pieces[1], false, true);
}

void goToCharacterActionOrFollow(const std::string& argument)
{
    const std::vector<std::string> pieces = unpackArguments(argument);
    if (pieces.size() < 2) return;
    bool centerWhenFinished = false;
    if (pieces.size() > 2) {
        std::istringstream in(pieces[2]);
        int flag = 0;
        centerWhenFinished = (in >> flag) && flag != 0;
    }
    if (const std::shared_ptr<Character> hero = campus().findCharacterById(pieces[0]))
        heroActionOrPan(*hero, pieces[1], centerWhenFinished, false);
}

void goToCharacterFollow(const std::string& id)
{
    const std::shared_ptr<Character> hero = campus().findCharacterById(id);
    if (!hero) return;
    if (hero->unlockState() == Character::Unlocked)
        follow(*hero, true, true, 0.0f);
    else
        goTo(campusPlayArea(), hero.get());
}

void goToPlaceable(const std::string& id)
{
    ZOPlayArea* area = campusPlayArea();
    const Space::PlaceableList& placeables = campus().getPlaceablesWithId(id);
    if (!placeables.empty())
        goTo(area, dynamic_cast<TiledEntity*>(checkedVectorAt(placeables, 0, "allPlaceables", "0")));
    Notif::NC<Notif::Generic>::instance().post(CloseShopNote{});
}

// A block of the campus that is still locked: one whose district the campus has not unlocked.
void goToLockedDistrict(const std::string& id)
{
    Campus& here = campus();
    if (!BlockManager::instance().hasConfig(id)) return;
    const std::shared_ptr<Block> block = BlockManager::instance().getShared(id);
    if (block && here.lockedDistrictIds().count(block->districtId())) block->onSelected(true);
}

void goToClearingDebris(const std::string& argument)
{
    const std::vector<std::string> pieces = unpackArguments(argument);
    if (pieces.size() != 2) return;
    ZOPlayArea* area = campusPlayArea();
    for (Placeable* placeable : campus().getPlaceables()) {
        auto* debris = dynamic_cast<Debris*>(placeable);
        if (debris && debris->getId() == pieces[0] && debris->clearingCharacterId() == pieces[1]) {
            goTo(area, debris);
            return;
        }
    }
}

void goToSquatter(const std::string& id)
{
    ZOPlayArea* area = campusPlayArea();
    const std::shared_ptr<Squatter> squatter = campus().findSquatter(id);
    if (!squatter) {
        VRN_CLOG_NAMED("ZOActions", "Tried to go to a squatter that doesn't exist %s", id.c_str());
        return;
    }
    goTo(area, squatter.get());
}

void goToLatcher(const std::string& id)
{
    ZOPlayArea* area = campusPlayArea();
    RentBuilding* building = campus().findRentBuildingWithLatcher(id, true);
    if (!building) {
        VRN_CLOG_NAMED("ZOActions", "goToLatcher tried to go to a latcher that doesn't exist %s", id.c_str());
        return;
    }
    goTo(area, building);
}

}  // namespace

Table cameraActions()
{
    return {
        {"setCameraPos", &setCameraPos},
        {"setCameraZoom", &setCameraZoom},
        {"followCharacter", [](const std::string& id) { followActor(id, false); }},
        {"followCharacterAtZoom", [](const std::string& id) { followActor(id, true); }},
        {"unfollowCharacter", &unfollowCharacter},
        {"setZoomLevel", &setZoomLevel},
        {"saveZoomLevel",
         [](const std::string&) {
             if (ZOPlayArea* area = campusPlayArea()) area->saveZoom();
         }},
        {"resetCamera", &resetCamera},
        {"setCamera", &setCamera},
        {"goToCharacter", &goToCharacter},
        {"goToCharacterAction", &goToCharacterAction},
        {"goToCharacterActionOrFollow", &goToCharacterActionOrFollow},
        {"goToCharacterFollow", &goToCharacterFollow},
        {"goToPlaceable", &goToPlaceable},
        {"goToLockedDistrict", &goToLockedDistrict},
        {"goToClearingDebris", &goToClearingDebris},
        {"goToSquatter", &goToSquatter},
        {"goToLatcher", &goToLatcher},
    };
}

}  // namespace Vrn::ZOActions
