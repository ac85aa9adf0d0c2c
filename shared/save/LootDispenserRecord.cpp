#include "save/LootDispenserRecord.h"

#include <algorithm>

#include "Torvik.pb.h"
#include "save/SaveValues.h"

namespace Vrn {

LootDispenserRecord LootDispenserRecord::fresh()
{
    LootDispenserRecord record;
    for (auto& roll : record.backupRolls) roll = SaveValues::drawRoll();
    return record;
}

void LootDispenserRecord::write(KestrinMessages::LootDispenserSaver& out) const
{
    for (const auto& [key, roll] : rolls) {
        auto& entry = *out.add_rolls();
        entry.set_key(key);
        entry.set_value(roll);
    }
    for (const float roll : backupRolls) out.add_backup_rolls(roll);
    for (const auto& [key, count] : dropCounts) {
        auto& entry = *out.add_drop_counts();
        entry.set_key(key);
        entry.set_value(count);
    }
}

void LootDispenserRecord::read(const KestrinMessages::LootDispenserSaver& in)
{
    for (const auto& entry : in.rolls()) rolls.emplace(entry.key(), entry.value());
    const auto count = std::min<std::size_t>(kBackupRolls, static_cast<std::size_t>(in.backup_rolls_size()));
    for (std::size_t i = 0; i < count; ++i) backupRolls[i] = in.backup_rolls(static_cast<int>(i));
    for (const auto& entry : in.drop_counts()) dropCounts.emplace(entry.key(), entry.value());
}

}  // namespace Vrn
