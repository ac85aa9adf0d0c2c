#include "ScreenActions.h"

#include <memory>
#include <type_traits>
#include <vector>

#include "TieredBossInterface.h"
#include "ZOActor.h"
#include "CSIBuilding.h"
#include "Campus.h"
#include "ChestLab.h"
#include "CombatantCollection.h"
#include "DialogNotes.h"
#include "GoonCrafter.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ResearchBuilding.h"
#include "ZOActions.h"
#include "ZOActionsCampusSupport.h"
#include "ZOPlayer.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"

namespace Vrn::ScreenActions {

namespace {

using ZOActions::CampusSupport::post;

using ZOActions::CampusSupport::localCampus;
using ZOActions::CampusSupport::localPlayer;

// The first placeable of the local campus with the configuration id.
ZOPlaceable* firstPlaceableWithId(const std::string& id)
{
    Campus* campus = localCampus();
    if (!campus) return nullptr;
    for (ZOPlaceable* placeable : campus->zoPlaceables())
        if (placeable->getId() == id) return placeable;
    return nullptr;
}

// The note of a building screen for the first placeable of the first piece's id, when it is of
// the note's building kind, with the second piece (or nothing) as its recipe.
template <class Note>
void postForFirstPlaceable(const std::string& argument)
{
    const std::vector<std::string> pieces = ZOActions::unpackArguments(argument);
    using Kind = std::remove_pointer_t<decltype(Note::building)>;
    auto* building = dynamic_cast<Kind*>(firstPlaceableWithId(pieces[0]));
    if (!building) return;
    Note note;
    note.building = building;
    if (pieces.size() > 1) note.recipeId = pieces[1];
    post(note);
}

// The "validChestLab" of the chest's record in "Chest" (keyed by "chestId", or an array of
// records); empty when there is no such record.
std::string validChestLabOf(const std::string& chestId)
{
    auto& set = ConfigurationSet::getInstance();
    const JsonMap keyed = set.getMap("Chest", true);
    if (!keyed.isEmpty()) return keyed.getMap(chestId).getString("validChestLab");
    const JsonArray records = set.getArray("Chest", true);
    for (size_t i = 0; i < records.getSize(); ++i) {
        const JsonMap chest = records.getMap(i);
        if (chest.getString("chestId") == chestId) return chest.getString("validChestLab");
    }
    return {};
}

}  // namespace

void showBossCooldownModal(const std::string& argument)
{
    Campus* campus = localCampus();
    if (!campus) return;
    const std::shared_ptr<ZOActor> entity = campus->findEntityById(argument);
    auto* boss = dynamic_cast<TieredBossInterface*>(entity.get());
    if (!boss || !boss->isInCooldown()) return;
    ShowBossCooldownNote note;
    note.boss = boss;
    post(note);
}

void showChestEarned(const std::string& argument)
{
    Campus* campus = localCampus();
    if (!campus) return;
    const std::string labId = validChestLabOf(argument);
    if (labId.empty()) return;
    for (ZOPlaceable* placeable : campus->chestLabs()) {
        auto* lab = dynamic_cast<ChestLab*>(placeable);
        if (!lab || lab->getId() != labId) continue;
        ShowChestEarnedModalNote note;
        note.chestId = argument;
        note.chestLab = lab;
        post(note);
        return;
    }
}

void showGoonCrafterModal(const std::string& argument)
{
    postForFirstPlaceable<ShowGoonCrafterModalNote>(argument);
}

void showGoonResearcherModal(const std::string& argument)
{
    postForFirstPlaceable<ShowResearchBuildingModalNote>(argument);
}

void goToInvestigation(const std::string& argument)
{
    const std::vector<std::string> pieces = ZOActions::unpackArguments(argument);
    if (pieces.size() != 2) return;
    Campus* campus = localCampus();
    if (!campus) return;
    const std::vector<Building*> buildings = campus->buildingsWithId(pieces[0], false);
    auto* building = buildings.empty() ? nullptr : dynamic_cast<CSIBuilding*>(buildings.front());
    if (!building) return;
    ShowInvestigationList note;
    note.building = building;
    note.investigationId = pieces[1];
    post(note);
}

void showHeroManagment(const std::string& argument)
{
    ZOPlayer* player = localPlayer();
    if (!player || !ProgressionCombatantInfoFactory::instance().hasConfig(argument)) return;
    ShowHeroManagementVC note;
    note.combatant = player->combatantCollection().getCombatant(argument);
    if (note.combatant) post(note);
}

void goToCharacterUpgrade(const std::string& argument)
{
    Campus* campus = localCampus();
    if (!campus || !campus->findCharacterById(argument)) return;
    ShowHeroManagementVC note;
    note.combatant = localPlayer()->combatantCollection().getCombatantForCharacter(argument);
    // Without a combatant the hero's upgrade offer would be shown; the shop offers come later.
    if (note.combatant) post(note);
}

}  // namespace Vrn::ScreenActions
