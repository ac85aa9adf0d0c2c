#pragma once
// Maps the generic animation and model names of sequences and screens to the ones a given
// model or character uses. First form: only the lookup the view sequence runner makes. Reading
// "CharAnimMapping" and "CharModelMapping" and the per-character operations are completed
// later; until then every name maps to itself.

#include <string>

namespace Vrn {

class AnimModelMapper {
public:
    virtual ~AnimModelMapper() = default;

    // The animation that the model (by configuration name) plays for the animation id.
    std::string mapAnimation(const std::string& animationId, const std::string& modelName) const
    {
        (void)modelName;
        return animationId;
    }
};

}  // namespace Vrn
