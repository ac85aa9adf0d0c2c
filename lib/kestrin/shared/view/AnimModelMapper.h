#pragma once
// Maps the generic animation and model names of sequences and screens to the ones a given
// model, character or building uses. Owns the entries of "CharAnimMapping" and
// "CharModelMapping" by their keys. The four mapping operations map nothing here (each returns
// the name it is given); the game installs a mapper of its own that overrides them. One mapper
// per process, made by the game interface on first request and loaded with the configuration.

#include <map>
#include <memory>
#include <string>

#include "view/AnimModelMapping.h"

namespace Vrn {

class Actor;
class Placeable;

class AnimModelMapper {
public:
    using Mappings = std::map<std::string, std::unique_ptr<AnimModelMapping>>;

    AnimModelMapper() = default;
    AnimModelMapper(const AnimModelMapper&) = delete;
    AnimModelMapper& operator=(const AnimModelMapper&) = delete;
    virtual ~AnimModelMapper() = default;

    // Loading: empties both maps, then takes "CharAnimMapping" and "CharModelMapping" from the
    // configuration set (each is required and can be taken once) and reads every entry.
    virtual void load();

    // Names for a character, optionally inside a building (null when none); the size key is two
    // model sizes joined by ':' (empty when no size mapping applies).
    virtual std::string mapModelForCharacter(const std::string& modelId, const Actor& actor,
                                             const Placeable* building) const;
    virtual std::string mapAnimationForCharacter(const std::string& animationId, const Actor& actor,
                                                 const Placeable* building, const std::string& sizeKey) const;

    // Names for a building.
    virtual std::string mapModelForBuilding(const std::string& modelId, const Placeable& building) const;
    virtual std::string mapAnimationForBuilding(const std::string& animationId, const Placeable& building) const;

    // A new empty entry of this mapper's entry type, owned by the caller.
    virtual std::unique_ptr<AnimModelMapping> newMapping() const;

    // The animation that the model (by configuration name) plays for the animation id: the
    // entry's value for the key when both exist, else the id.
    std::string mapAnimation(const std::string& animationId, const std::string& key) const;

    // The loaded entries
    const Mappings& animationMappings() const { return m_animMappings; }
    const Mappings& modelMappings() const { return m_modelMappings; }

protected:
    Mappings m_animMappings;
    Mappings m_modelMappings;
};

}  // namespace Vrn
