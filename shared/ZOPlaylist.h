#pragma once
// One configured playlist of the section "Playlist": every sound id in configuration order and
// the shuffle bag of the ids not yet played in the current cycle.

#include <functional>
#include <string>
#include <vector>

#include "model/ModelObject.h"

namespace Vrn {

class ZOPlaylist : public ModelObject {
public:
    // Whether a sound id names a configured sound (none: every id is taken).
    using SoundCheck = std::function<bool(const std::string& soundId)>;

    ZOPlaylist() = default;
    explicit ZOPlaylist(SoundCheck isKnownSound) : m_isKnownSound(std::move(isKnownSound)) {}

    // Reads "playlistId" and the string ids of "soundIds"; an id naming no sound is left out
    // with a content error.
    void initFromJson(const JsonMap& config) override;

    // Removes one occurrence of the id from the bag (none when absent).
    void takeFromBag(const std::string& soundId);

    std::string playlistId;
    std::vector<std::string> remaining;
    std::vector<std::string> soundIds;

private:
    SoundCheck m_isKnownSound;
};

}  // namespace Vrn
