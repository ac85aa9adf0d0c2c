// Squatters on the campus: finding and spawning them, and what a battle fought from the campus
// leaves behind (damage, the reward at the battle's location, released targets).
#include "Campus.h"

#include <algorithm>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "CharacterInfoFactory.h"
#include "DooberManager.h"
#include "Squatter.h"
#include "SquatterInfo.h"
#include "ZOActorInfo.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Random.h"
#include "view/CharActionWalkNode.h"
#include "view/CharAnimSequenceFactory.h"

namespace Vrn {

namespace {

// The enemies' damage: squatters and bosses keep what health they have left.
void damageEnemy(ZOActor& enemy, float fraction)
{
    if (auto* squatter = dynamic_cast<Squatter*>(&enemy)) squatter->applyDamageFraction(fraction);
    else if (auto* boss = dynamic_cast<BossCharacter*>(&enemy)) boss->applyDamageFraction(fraction);
}

// Appends the posse members in battle (or every member of the id, for the lookups).
template <class List>
void appendInBattle(std::vector<std::shared_ptr<ZOActor>>& out, const List& posse)
{
    for (const auto& member : posse)
        if (member && member->battleState() == Squatter::kInBattle) out.push_back(member);
}

}  // namespace

// --- After a battle ------------------------------------------------------------------------

void Campus::applyPostCombatDamage(const CombatAftermath& outcome)
{
    for (const std::string& heroId : outcome.heroIds) {
        const std::shared_ptr<ZOActor> hero = findEntityById(heroId);
        if (!hero) VRN_FAIL("Trying to post-combat damage to non-existent character '%s'", heroId.c_str());
        // Heroes keep their health as combatants; they take the fraction once they are.
    }

    std::vector<std::shared_ptr<ZOActor>> enemies;
    appendInBattle(enemies, m_squatters);
    for (const auto& boss : m_bosses) {
        if (!boss) continue;
        if (boss->battleState() == Squatter::kInBattle) enemies.push_back(boss);
        appendInBattle(enemies, boss->posse());
    }
    for (const auto& goon : m_goonSquatters) {
        if (!goon) continue;
        if (goon->battleState() == Squatter::kInBattle) enemies.push_back(goon);
        appendInBattle(enemies, goon->posse());
    }
    for (const auto& enemy : enemies) damageEnemy(*enemy, outcome.enemyDamageFraction);

    if (outcome.reward) DooberManager::local().awardWithDoobersAtBuilding(DooberSpaceType::Campus, *outcome.reward, outcome.location, 1);
}

void Campus::clearBattleTargets()
{
    const auto release = [](auto& actor) {
        if (actor && actor->battleState() == Squatter::kInBattle) actor->setBattleState(0);
    };
    for (auto& squatter : m_squatters) release(squatter);
    for (auto& boss : m_bosses) {
        release(boss);
        if (boss)
            for (auto& member : boss->posse()) release(member);
    }
    for (auto& goon : m_goonSquatters) {
        release(goon);
        if (goon)
            for (auto& member : goon->posse()) release(member);
    }
}

// --- Lookups -------------------------------------------------------------------------------

std::shared_ptr<Squatter> Campus::findSquatter(const std::string& squatterId) const
{
    for (const auto& squatter : m_squatters)
        if (squatter && squatter->getId() == squatterId) return squatter;
    return {};
}

std::vector<std::shared_ptr<Squatter>> Campus::squattersWithId(const std::string& squatterId) const
{
    std::vector<std::shared_ptr<Squatter>> out;
    const auto take = [&](const std::vector<std::shared_ptr<Squatter>>& list) {
        for (const auto& squatter : list)
            if (squatter && (squatterId.empty() || squatter->getId() == squatterId)) out.push_back(squatter);
    };
    take(m_squatters);
    for (const auto& boss : m_bosses)
        if (boss) take(boss->posse());
    for (const auto& goon : m_goonSquatters)
        if (goon) take(goon->posse());
    return out;
}

std::vector<std::shared_ptr<BossGoonSquatter>> Campus::goonSquattersWithId(const std::string& id) const
{
    if (id.empty()) return m_goonSquatters;
    std::vector<std::shared_ptr<BossGoonSquatter>> out;
    for (const auto& goon : m_goonSquatters)
        if (goon && goon->getId() == id) out.push_back(goon);
    return out;
}

int32_t Campus::squatterSpawnRecord(const std::string& groupId) const { return m_squatterSpawner.spawnRecord(groupId); }

void Campus::addPosseGuard(const std::shared_ptr<Squatter>& guard)
{
    if (guard) m_posseGuards.push_back(guard);
}

// --- Spawning ------------------------------------------------------------------------------

bool Campus::hasStationaryIdle(const ZOActorInfo& info) const
{
    const std::string& sequenceId = info.idleSequenceId();
    auto& sequences = CharAnimSequenceFactory::instance();
    if (sequenceId.empty() || !sequences.hasConfig(sequenceId)) return true;
    const std::shared_ptr<CharActionAnimSequence> sequence = sequences.get(sequenceId);
    if (!sequence) return true;
    for (const auto& entry : sequence->nodes())
        if (dynamic_cast<const CharActionWalkNode*>(entry.second.get())) return false;
    return true;
}

bool Campus::trySpawnSquatter(const SquatterSpawnRequest& request)
{
    if (request.alreadySpawned) return false;
    auto& infos = CharacterInfoFactory::instance();
    if (request.squatterId.empty() || !infos.hasConfig(request.squatterId)) return false;
    const std::shared_ptr<ZOActorInfo> info = infos.getShared(request.squatterId);
    const auto* squatterInfo = dynamic_cast<const SquatterInfo*>(info.get());
    if (!squatterInfo || squatterInfo->despawnPredicateHolds()) return false;

    sg::Vec2 spot;
    if (request.hasSpot) {
        spot = request.spot;
    } else if (!m_roadManager.hasRoads()) {
        spot = sg::Vec2(0.0f, 0.0f);
    } else if (hasStationaryIdle(*info)) {
        std::vector<RoadManager::Tile> validList(m_roadManager.roadTiles().begin(), m_roadManager.roadTiles().end());
        for (const auto& squatter : m_stationarySquatters) {
            if (!squatter) continue;
            const RoadManager::Tile* taken = m_roadManager.roadTileAt(squatter->getPosition());
            if (taken) validList.erase(std::remove(validList.begin(), validList.end(), *taken), validList.end());
        }
        if (validList.empty()) {
            spot = m_roadManager.randomRoadPoint();
        } else {
            const auto index = static_cast<std::size_t>(randomInt(0, static_cast<int32_t>(validList.size()) - 1));
            spot = m_roadManager.pointInRoadTile(VRN_CHECKED_AT(validList, index));
        }
    } else {
        spot = m_roadManager.randomRoadPoint();
    }
    return spawnSquatter(request.squatterId, true, &spot) != nullptr;
}

}  // namespace Vrn
