#include "save/MigrationRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

void MigrationRecord::write(const std::vector<MigrationRecord>& history, KestrinMessages::MigrationManager& out)
{
    for (const auto& record : history) {
        auto& entry = *out.add_history();
        entry.set_migration_id(record.migrationId);
        entry.set_result(record.result);
    }
}

void MigrationRecord::read(const KestrinMessages::MigrationManager& in, std::vector<MigrationRecord>& history)
{
    for (const auto& entry : in.history()) history.push_back({entry.migration_id(), entry.result()});
}

}  // namespace Vrn
