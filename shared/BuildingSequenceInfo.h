#pragma once
// A building sequence while it runs on its building: how many users hold it, whether it shows
// its end animation while no node plays (set when it was entered through a load edge), and its
// stage. A plain record kept by the building under the sequence's name.

#include <cstdint>
#include <memory>

namespace Vrn {

class CharActionAnimSequence;
class ZOSequenceRunner;

struct BuildingSequenceInfo {
    // Stage of the sequence.
    enum State : int32_t { Started = 0, Running = 1, Finishing = 2 };

    int32_t useCount = 1;
    bool endAnimation = false;
    int32_t state = Started;
    // Times the current node's animation repeats.
    int32_t repeatCount = 1;
    // Null for a name without a sequence record (the sprite plays it by name).
    std::shared_ptr<ZOSequenceRunner> runner;
    std::shared_ptr<CharActionAnimSequence> config;
};

}  // namespace Vrn
