#include "Migration/Manager.h"

#include <algorithm>

#include "Migration/Material.h"
#include "ZOUtils.h"
#include "common/DLog.h"
#include "common/Scene/AsyncUtils.h"
#include "save/MigrationRecord.h"

namespace Vrn::Migration {

void Manager::execute(Callback callback)
{
    const std::size_t first = m_history.size();
    scene_ptr<AsyncChain> chain = AsyncChain::create();
    for (const std::string& id : Material::Factory::instance().getIds()) {
        chain->add([this, id](AsyncChain::Done done) {
            Material* converter = Material::Factory::instance().getConfig(id);
            converter->execute([this, id, done](Result result) {
                m_history.push_back({id, result});
                done();
            });
        });
    }
    chain->add([this, first, callback](AsyncChain::Done done) {
        const std::vector<HistoryRecord> records(m_history.begin() + std::ptrdiff_t(first), m_history.end());
        const bool converted = std::any_of(records.begin(), records.end(),
                                           [](const HistoryRecord& r) { return r.result == Result::Converted; });
        if (!converted) {
            callback(records);
            done();
            return;
        }
        ZOUtils::saveGame([records, callback, done](bool saved) {
            if (!saved) VRN_LOG_WARN("The migration's save did not reach the server; it goes with the next save.");
            callback(records);
            done();
        });
    });
}

void Manager::saveValues(KestrinMessages::MigrationManager& out) const
{
    std::vector<MigrationRecord> records;
    for (const HistoryRecord& record : m_history) records.push_back({record.converterId, int32_t(record.result)});
    MigrationRecord::write(records, out);
}

void Manager::loadValues(const KestrinMessages::MigrationManager& in)
{
    std::vector<MigrationRecord> records;
    MigrationRecord::read(in, records);
    for (const MigrationRecord& record : records) m_history.push_back({record.migrationId, Result(record.result)});
}

}  // namespace Vrn::Migration
