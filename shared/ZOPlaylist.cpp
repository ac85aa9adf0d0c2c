#include "ZOPlaylist.h"

#include <algorithm>

#include "common/CLog.h"
#include "common/JsonMap.h"

namespace Vrn {

void ZOPlaylist::initFromJson(const JsonMap& config)
{
    playlistId = config.getString("playlistId");
    const JsonArray ids = config.getArray("soundIds");
    for (std::size_t i = 0; i < ids.getSize(); ++i) {
        if (ids.getType(i) != JsonValueType::String) continue;
        const std::string& id = ids.getString(i);
        if (m_isKnownSound && !m_isKnownSound(id)) {
            VRN_CLOG("Playlist %s has an invalid sound id: %s", playlistId.c_str(), id.c_str());
            continue;
        }
        remaining.push_back(id);
        soundIds.push_back(id);
    }
}

void ZOPlaylist::takeFromBag(const std::string& soundId)
{
    if (const auto it = std::find(remaining.begin(), remaining.end(), soundId); it != remaining.end())
        remaining.erase(it);
}

}  // namespace Vrn
