#pragma once
// What the 3D layer needs to know of an animation configuration to fetch it: its animation file
// and the texture animations its mesh effects play. The configurations themselves belong to the
// play-sprite layer above, which installs its answer at start-up; until then no animation is
// known (and that is logged once).

#include <set>
#include <string>
#include <vector>

namespace Vrn {

class AnimationConfigFiles {
public:
    virtual ~AnimationConfigFiles() = default;

    // The configuration's animation file and the texture-animation ids of its effects, in
    // order; false when there is no configuration of that name.
    virtual bool filesFor(const std::string& animationName, std::string& fileName,
                          std::vector<std::string>& texAnimIds) const = 0;

    // The installed answer (not owned; null to remove it).
    static void install(const AnimationConfigFiles* source);
    static const AnimationConfigFiles* installed();

    // Adds the animation file of the named configuration and the files of the texture
    // animations of its effects; nothing for an unknown name.
    static void addFilesOf(const std::string& animationName, std::set<std::string>& files);
};

}  // namespace Vrn
