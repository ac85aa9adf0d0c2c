#include "save/PlayLogRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

void PlayLogRecord::write(KestrinMessages::PlayLog& out) const
{
    for (const auto& [key, value] : pairs) {
        auto& record = *out.add_records();
        record.set_key(key);
        record.set_value(value);
    }
    out.set_play_time(playTime);
}

PlayLogRecord PlayLogRecord::read(const KestrinMessages::PlayLog& in)
{
    PlayLogRecord log;
    for (const auto& record : in.records()) {
        if (record.key() == "missionTurninReady") continue;
        log.pairs.emplace(record.key(), record.value());
    }
    log.playTime = in.play_time();
    return log;
}

}  // namespace Vrn
