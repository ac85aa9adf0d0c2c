// The campus's save and load: which members go into which field of the saved Campus message,
// and the order in which a freshly made campus is rebuilt from it.
#include "Campus.h"

#include <cmath>
#include <memory>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "Character.h"
#include "CombatantCollection.h"
#include "PlaceableInfoFactory.h"
#include "RelicManager.h"
#include "Squatter.h"
#include "Torvik.pb.h"
#include "VisitingCharacter.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceable.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "common/CLog.h"

namespace Vrn {

namespace {

namespace KM = KestrinMessages;

// Every square under the placeable's rotated footprint exists and is held by it, or the
// placeable is exempt from the tile check.
bool floorPlanConfirms(const FloorPlan& plan, const Placeable& placeable)
{
    if (placeable.getIgnoreTileCheck() || placeable.getTempIgnoreTileCheck()) return true;
    const sg::Vec2 position = placeable.getPosition();
    const sg::Size size = placeable.getRotatedFootprint();
    const auto x1 = static_cast<int32_t>(std::floor(position.x + size.width));
    const auto y1 = static_cast<int32_t>(std::floor(position.y + size.height));
    for (auto i = static_cast<int32_t>(std::floor(position.x)); i < x1; ++i)
        for (auto j = static_cast<int32_t>(std::floor(position.y)); j < y1; ++j)
            if (!plan.hasSquare(i, j) || plan.getOccupant(i, j) != &placeable) return false;
    return true;
}

// The saved tile position of an entity record; the origin without one.
sg::Vec2 savedTilePosition(const KM::Entity& record)
{
    if (!record.HasExtension(KM::tiled_entity)) return {};
    const KM::TiledEntity& tiled = record.GetExtension(KM::tiled_entity);
    return {tiled.position().x(), tiled.position().y()};
}

// The hero values of a character record; the defaults without them.
const KM::Character& savedCharacter(const KM::Entity& record)
{
    if (!record.HasExtension(KM::tiled_entity)) return KM::Character::default_instance();
    const KM::TiledEntity& tiled = record.GetExtension(KM::tiled_entity);
    if (!tiled.HasExtension(KM::zo_actor)) return KM::Character::default_instance();
    const KM::ZOActor& actor = tiled.GetExtension(KM::zo_actor);
    if (!actor.HasExtension(KM::character)) return KM::Character::default_instance();
    return actor.GetExtension(KM::character);
}

// The saved action of a character record, when it has one.
const KM::CharacterAction* savedAction(const KM::Entity& record)
{
    const KM::Character& character = savedCharacter(record);
    return character.has_action() ? &character.action() : nullptr;
}

}  // namespace

// --- Save ----------------------------------------------------------------------------------

void Campus::save(KM::Campus& message) const
{
    message.set_string_16(m_campusId);
    message.set_map_id(m_playSpaceId);
    m_floorPlan->saveValues(message.mutable_floor_plan());
    m_playLog.saveValues(*message.mutable_play_log());
    for (const std::string& id : m_unlockedDistrictIds) message.add_unlocked_district_ids(id);

    for (Placeable* placeable : m_placeables) {
        const auto* zoPlaceable = dynamic_cast<const ZOPlaceable*>(placeable);
        if (!zoPlaceable || !zoPlaceable->isInUnlockedDistrict()) continue;
        // A placeable the plan does not confirm is kept as it stands: refusing the save would
        // lose everything the player did since.
        if (!floorPlanConfirms(*m_floorPlan, *placeable))
            VRN_CLOG("Can't save building %s in bad position ( %f, %f ).", placeable->getId().c_str(),
                     placeable->getPosition().x, placeable->getPosition().y);
        placeable->saveValues(message.add_placeables());
    }

    for (const auto& actor : m_characters) {
        const auto* visitor = dynamic_cast<const VisitingCharacter*>(actor.get());
        if (visitor && visitor->shouldDespawn()) continue;
        actor->saveValues(message.add_actors());
    }
    for (const auto& boss : m_bosses)
        if (boss && !boss->hasLeft()) boss->saveValues(message.add_bosses());
    for (const auto& goon : m_goonSquatters)
        if (goon && !goon->isRemoved()) goon->saveValues(message.add_boss_goon_squatters());
    m_squatterSpawner.save(*message.mutable_squatter_spawner());
    for (const auto& squatter : m_squatters)
        if (squatter && !squatter->isRemoved() && squatter->passesSaveTest()) squatter->saveValues(message.add_squatters());
    for (const auto& [debrisId, count] : m_debrisClearedCounts) {
        KM::Str_Int32& entry = *message.add_cleared_debris_counts();
        entry.set_key(debrisId);
        entry.set_value(count);
    }
    if (m_relicManager && m_relicManager->hasSpawners()) m_relicManager->save(*message.mutable_relic_manager());
}

// --- Load ----------------------------------------------------------------------------------

void Campus::load(const KM::Campus& message)
{
    m_campusId = message.string_16();
    if (message.has_map_id()) {
        m_playSpaceId = message.map_id();
    } else if (m_player) {
        const ZOEvent* event = m_player->eventManager().currentEvent();
        if (event && !event->m_playspaceId.empty()) m_playSpaceId = event->m_playspaceId;
    }
    m_contentIds.addPlayspace(m_playSpaceId, configuredDistrictIds(), configuredBlockIds());

    m_playLog.loadValues(message.play_log());
    m_floorPlan->setContiguous(false);
    m_floorPlan->loadValues(message.floor_plan(), -1);

    loadUnlockedDistricts(message);

    PlaceableList loaded;
    for (const KM::Entity& record : message.placeables()) {
        const std::string& id = record.id();
        if (id.empty() || PlaceableInfoFactory::instance().configJson(id).isEmpty()) {
            VRN_CLOG("Failed to construct placeable. [id=%s]", id.c_str());
            continue;
        }
        std::unique_ptr<ZOPlaceable> placeable(ZOPlaceableManager::instance().newObjectForId(id));
        placeable->registerNotes();
        placeable->onCreated();
        placeable->setCampus(this);
        placeable->loadValues(record);
        loaded.push_back(placeable.release());
    }
    addPlaceables(loaded);

    m_roadManager.recomputeComponents();
    connectRoads();

    // The owner's roster takes the heroes of the skins a loaded character owns, and its old rank.
    CombatantCollection* roster = m_player && !m_player->isRemote() ? &m_player->combatantCollection() : nullptr;
    for (const KM::Entity& record : message.actors()) {
        ZOActor* actor = addCharacter(record.id());
        actor->loadValues(record);
        if (auto* character = dynamic_cast<Character*>(actor); character && roster)
            roster->migrateCharacterRank(*character, savedCharacter(record).level());
    }
    for (const KM::Entity& record : message.actors()) {
        const KM::CharacterAction* action = savedAction(record);
        if (!action || !action->is_lead()) continue;
        if (const std::shared_ptr<Character> character = findCharacterById(record.id()))
            m_sequenceCoordinator.loadInProgressAction(*character, *action);
    }

    if (message.has_squatter_spawner()) m_squatterSpawner.load(message.squatter_spawner());
    for (const KM::Entity& record : message.squatters()) {
        const sg::Vec2 position = savedTilePosition(record);
        const std::shared_ptr<Squatter> squatter = spawnSquatter(record.id(), true, &position);
        if (!squatter) continue;
        squatter->loadValues(record);
        squatter->popToIdleSequence();
        squatter->startIdleSequence();
    }
    for (const KM::Entity& record : message.bosses()) addCharacter(record.id())->loadValues(record);
    for (const KM::Str_Int32& entry : message.cleared_debris_counts()) m_debrisClearedCounts[entry.key()] = entry.value();
    for (const KM::Entity& record : message.boss_goon_squatters()) {
        ZOActor* goon = addCharacter(record.id());
        goon->loadValues(record);
        goon->startIdleSequence();
    }
    if (message.has_relic_manager()) relicManager().load(message.relic_manager());
}

void Campus::handleUnplaceable(const PlaceableList& placeables)
{
    for (Placeable* placeable : placeables) {
        placeable->setTempIgnoreTileCheck(true);
        VRN_CLOG("Placeable out of bounds on load. Setting tempIngoreTileCheck on %s", placeable->getId().c_str());
    }
    addPlaceables(placeables);
}

}  // namespace Vrn
