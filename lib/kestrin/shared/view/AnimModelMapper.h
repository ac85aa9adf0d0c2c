#pragma once
// Maps the generic animation and model names of sequences and screens to the ones a given
// model, character or building uses. First form: the lookup the view sequence runner makes and
// the four overridable mapping operations, which map nothing here (each returns the name it is
// given); the game installs a mapper of its own that overrides them. Reading "CharAnimMapping"
// and "CharModelMapping" is completed later; until then every name maps to itself.

#include <string>

namespace Vrn {

class Actor;
class Placeable;

class AnimModelMapper {
public:
    virtual ~AnimModelMapper() = default;

    // The animation that the model (by configuration name) plays for the animation id.
    std::string mapAnimation(const std::string& animationId, const std::string& modelName) const
    {
        (void)modelName;
        return animationId;
    }

    // Names for a character, optionally inside a building (null when none); the size key is two
    // model sizes joined by ':' (empty when no size mapping applies).
    virtual std::string mapModelForCharacter(const std::string& modelId, const Actor& actor,
                                             const Placeable* building) const
    {
        (void)actor;
        (void)building;
        return modelId;
    }
    virtual std::string mapAnimationForCharacter(const std::string& animationId, const Actor& actor,
                                                 const Placeable* building, const std::string& sizeKey) const
    {
        (void)actor;
        (void)building;
        (void)sizeKey;
        return animationId;
    }

    // Names for a building.
    virtual std::string mapModelForBuilding(const std::string& modelId, const Placeable& building) const
    {
        (void)building;
        return modelId;
    }
    virtual std::string mapAnimationForBuilding(const std::string& animationId, const Placeable& building) const
    {
        (void)building;
        return animationId;
    }
};

}  // namespace Vrn
