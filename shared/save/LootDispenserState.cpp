#include "save/LootDispenserState.h"

#include <algorithm>

#include "Torvik.pb.h"
#include "save/PairFields.h"
#include "save/SaveValues.h"

namespace Vrn {

LootDispenserState LootDispenserState::fresh()
{
    LootDispenserState record;
    for (auto& roll : record.backupRolls) roll = SaveValues::drawRoll();
    return record;
}

void LootDispenserState::save(KestrinMessages::LootDispenserSaver& out) const
{
    PairFields::write(rolls, *out.mutable_rolls());
    for (const float roll : backupRolls) out.add_backup_rolls(roll);
    PairFields::write(dropCounts, *out.mutable_drop_counts());
}

void LootDispenserState::load(const KestrinMessages::LootDispenserSaver& in)
{
    PairFields::readFirstWins(in.rolls(), rolls);
    const auto count = std::min<std::size_t>(kBackupRolls, static_cast<std::size_t>(in.backup_rolls_size()));
    for (std::size_t i = 0; i < count; ++i) backupRolls[i] = in.backup_rolls(static_cast<int>(i));
    PairFields::readFirstWins(in.drop_counts(), dropCounts);
}

}  // namespace Vrn
