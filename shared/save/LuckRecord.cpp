#include "save/LuckRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

namespace LuckRecord {

void write(const Map& luck, KestrinMessages::LuckTracker& out)
{
    for (const auto& [id, value] : luck) {
        auto& pair = *out.add_luck_pairs();
        pair.set_drop_id(id);
        pair.set_luck(value);
    }
}

void read(const KestrinMessages::LuckTracker& in, Map& luck)
{
    for (const auto& pair : in.luck_pairs()) luck[pair.drop_id()] = pair.luck();
}

}  // namespace LuckRecord

}  // namespace Vrn
