#include "save/PlayLogRecord.h"

#include "Torvik.pb.h"
#include "save/PairFields.h"

namespace Vrn {

void PlayLogRecord::write(KestrinMessages::PlayLog& out) const
{
    PairFields::write(pairs, *out.mutable_records());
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
