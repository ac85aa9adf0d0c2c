#pragma once
// One run of a content migration in the player's history, saved in ZOPlayer field 136.

#include <cstdint>
#include <string>
#include <vector>

namespace KestrinMessages {
class MigrationManager;
}

namespace Vrn {

struct MigrationRecord {
    std::string migrationId;
    int32_t result = 0;  // 1 nothing to convert, 2 converted, 102 predicate false, 103 already ran

    static void write(const std::vector<MigrationRecord>& history, KestrinMessages::MigrationManager& out);
    // Appends the stored records, in order.
    static void read(const KestrinMessages::MigrationManager& in, std::vector<MigrationRecord>& history);
};

}  // namespace Vrn
