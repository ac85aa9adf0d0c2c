#include "save/ChestRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

void ChestRecord::write(KestrinMessages::Chest& out) const
{
    out.set_chest_id(chestId);
    out.set_state(state);
    if (state == Opening) out.set_open_time_remaining(openTimeRemaining);
    generator.write(*out.mutable_loot_generator());
}

void ChestRecord::read(const KestrinMessages::Chest& in)
{
    state = in.state();
    if (state == Opening) openTimeRemaining = in.open_time_remaining();
    generator.read(in.loot_generator());
}

}  // namespace Vrn
