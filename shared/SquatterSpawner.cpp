#include "SquatterSpawner.h"

namespace Vrn {

SquatterSpawner::SquatterSpawner(Campus* campus) : m_campus(campus) {}

void SquatterSpawner::save(KestrinMessages::SquatterSpawner& out) const { m_record.write(out); }

void SquatterSpawner::load(const KestrinMessages::SquatterSpawner& in) { m_record.read(in); }

void SquatterSpawner::passTime(double seconds) { m_elapsed += seconds; }

void SquatterSpawner::onObjectiveEvent(const std::string&, const std::string&) { ++m_objectiveEventsTold; }

void SquatterSpawner::addPresent(const std::string& squatterId) { ++m_present[squatterId]; }

void SquatterSpawner::removePresent(const std::string& squatterId)
{
    const auto found = m_present.find(squatterId);
    if (found == m_present.end()) return;
    if (--found->second <= 0) m_present.erase(found);
}

int32_t SquatterSpawner::presentCount(const std::string& squatterId) const
{
    const auto found = m_present.find(squatterId);
    return found == m_present.end() ? 0 : found->second;
}

int32_t SquatterSpawner::presentCount(const std::vector<std::string>& squatterIds) const
{
    int32_t sum = 0;
    for (const std::string& id : squatterIds) sum += presentCount(id);
    return sum;
}

int32_t SquatterSpawner::spawnRecord(const std::string& groupId) const
{
    const auto type = m_record.spawnCounts.find(SquatterSpawnerRecord::Squatter);
    if (type == m_record.spawnCounts.end()) return 0;
    const auto found = type->second.find(groupId);
    return found == type->second.end() ? 0 : found->second;
}

}  // namespace Vrn
