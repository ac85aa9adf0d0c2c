// Districts, squatters and the campus sweeps. The district forms here answer for a campus
// without districts (every point unlocked, none in an event's area) until the districts arrive.
#include "Campus.h"

#include <algorithm>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "CharacterFactory.h"
#include "CharacterInfoFactory.h"
#include "FogClearer.h"
#include "Torvik.pb.h"
#include "SquatterInfo.h"
#include "SupportCharacter.h"
#include "VisitingCharacter.h"
#include "ZOActorInfo.h"
#include "common/DLog.h"

namespace Vrn {

// --- Districts -----------------------------------------------------------------------------

std::set<std::string> Campus::configuredDistrictIds() { return {}; }

std::set<std::string> Campus::configuredBlockIds() { return {}; }

void Campus::loadUnlockedDistricts(const KestrinMessages::Campus& message)
{
    for (const std::string& id : message.unlocked_district_ids()) m_unlockedDistrictIds.insert(id);
    setUpDistricts();
}

void Campus::setUpDistricts() {}

void Campus::openDistrictArea(const District&) {}

void Campus::queueDistrictsWithActiveGoal() {}

void Campus::queueDistrictClear(const std::shared_ptr<District>& district) { m_pendingDistrictClears.push_back(district); }

void Campus::clearDistrict(const std::shared_ptr<District>& district)
{
    if (!district) VRN_FAIL("Trying to clear a non-existant block");
}

void Campus::removeFogClearer() { m_fogClearer.reset(); }

void Campus::finishDistrictFog(const District&) {}

void Campus::attachDistrictPlaceables(const District&) {}

void Campus::detachDistrictPlaceables(const District&) {}

bool Campus::isDistrictUnlocked(const std::string& districtId) const { return m_unlockedDistrictIds.count(districtId) > 0; }

std::shared_ptr<District> Campus::lockedDistrictWithId(const std::string&) const { return {}; }

std::shared_ptr<District> Campus::lockedDistrictAt(const sg::Vec2&) const { return {}; }

bool Campus::isInLockedDistrict(const sg::Vec2& tile) const { return lockedDistrictAt(tile) != nullptr; }

bool Campus::isInUnlockedDistrict(const sg::Vec2&) const { return true; }

bool Campus::isInWalkableDistrict(const sg::Vec2&) const { return true; }

bool Campus::isInEventArea(const sg::Vec2&) const { return false; }

bool Campus::isInEnvironmentArea(const sg::Vec2&) const { return false; }

bool Campus::isInDistricts(const std::vector<std::string>&, const sg::Vec2&) const { return false; }

bool Campus::districtAllowsPlaceable(const std::string&, const std::string&) const { return true; }

std::vector<std::shared_ptr<District>> Campus::lockedDistrictsWithGoal(const std::string&) const { return {}; }

std::string Campus::firstLockedDistrictId() const { return std::string(); }

sg::Vec2 Campus::randomUnlockedTile(bool) const
{
    if (m_unlockedDistrictIds.empty()) VRN_FAIL("Cannot search on a completely locked map.");
    return sg::Vec2();
}

sg::Vec2 Campus::randomPointInDistrict(const std::string&) const { return randomUnlockedTile(true); }

void Campus::onEventStarted(const ZOEvent&) {}

void Campus::onEventEnded(const ZOEvent&) {}

// --- Squatters -----------------------------------------------------------------------------

std::shared_ptr<Squatter> Campus::spawnSquatter(const std::string& squatterId, bool fromSpawner, const sg::Vec2* position)
{
    if (!CharacterInfoFactory::instance().hasConfig(squatterId)) return {};
    const auto info = CharacterInfoFactory::instance().getShared(squatterId);
    if (!std::dynamic_pointer_cast<SquatterInfo>(info)) return {};
    auto squatter = std::dynamic_pointer_cast<Squatter>(CharacterFactory::instance().newCharacterForId(squatterId));
    if (!squatter) return {};
    prepareActor(*squatter);
    squatter->setPosition(position ? *position : info->spawnPosition());
    squatter->applySkin();
    squatter->startIdleSequence();
    addActor(squatter);
    if (hasStationaryIdle(*info)) m_stationarySquatters.push_back(squatter);
    if (fromSpawner) {
        m_squatters.push_back(squatter);
        m_squatterSpawner.addPresent(squatterId);
    }
    return squatter;
}

void Campus::removeSquatter(const std::shared_ptr<Squatter>& squatter)
{
    if (!squatter) return;
    m_squatterSpawner.removePresent(squatter->getId());
    removeActor(squatter);
    m_squatters.erase(std::remove(m_squatters.begin(), m_squatters.end(), squatter), m_squatters.end());
    m_stationarySquatters.erase(std::remove(m_stationarySquatters.begin(), m_stationarySquatters.end(), squatter),
                                m_stationarySquatters.end());
}

void Campus::sweepActors()
{
    for (std::size_t i = 0; i < m_squatters.size();) {
        const std::shared_ptr<Squatter> squatter = m_squatters[i];
        if (squatter && squatter->isFinished()) removeSquatter(squatter);
        else ++i;
    }
    for (std::size_t i = 0; i < m_bosses.size();) {
        const std::shared_ptr<BossCharacter> boss = m_bosses[i];
        if (boss && boss->isGone()) {
            removeActor(boss);
            m_bosses.erase(m_bosses.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < m_characters.size();) {
        const auto visitor = std::dynamic_pointer_cast<VisitingCharacter>(m_characters[i]);
        if (visitor && visitor->shouldDespawn()) removeCharacter(visitor);
        else ++i;
    }
    for (std::size_t i = 0; i < m_goonSquatters.size();) {
        const std::shared_ptr<BossGoonSquatter> goon = m_goonSquatters[i];
        if (goon && goon->isFinished()) {
            removeActor(goon);
            m_goonSquatters.erase(m_goonSquatters.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < m_posseGuards.size();) {
        const std::shared_ptr<Squatter> guard = m_posseGuards[i];
        if (!guard) {
            m_posseGuards.erase(m_posseGuards.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (guard->isFinished()) {
            removeActor(guard);
            m_posseGuards.erase(m_posseGuards.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Campus::minuteCheck()
{
    const auto squatters = m_squatters;
    for (const auto& squatter : squatters)
        if (squatter && squatter->shouldLeave()) squatter->dismiss();
    const auto bosses = m_bosses;
    for (const auto& boss : bosses)
        if (boss && boss->shouldLeave()) boss->leave();
    for (const auto& actor : m_characters) {
        if (auto support = std::dynamic_pointer_cast<SupportCharacter>(actor)) {
            if (support->shouldLeave()) support->markLeaving();
        }
    }
    const auto goons = m_goonSquatters;
    for (const auto& goon : goons)
        if (goon && goon->shouldLeave()) goon->dismiss();
}

}  // namespace Vrn
