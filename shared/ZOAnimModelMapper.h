#pragma once
// The game's name mapper: the engine mapper's entries, read as the game's entries with gender
// overrides, plus the size mappings of "CharSizeAnimMapping". It maps a generic animation or
// model name for one actor (skin, id, gender, the skin's level tag, the model sizes it plays
// with) and one building (its level suffix), and answers only names whose configuration exists.
// Owns its size entries; the entries of one "CharSizeAnimMapping" element share one mapping.

#include <map>
#include <memory>
#include <string>

#include "CharAnimMapping.h"
#include "view/AnimModelMapper.h"

namespace Vrn {

class Building;
class ZOActor;

class ZOAnimModelMapper : public AnimModelMapper {
public:
    // A size entry holds its own mapping or points at the one another entry holds.
    struct SizeMapping {
        std::unique_ptr<ZOAnimModelMapping> held;
        const ZOAnimModelMapping* shared = nullptr;
        const ZOAnimModelMapping& mapping() const { return held ? *held : *shared; }
    };

    // Loading: the engine's two sections, then the optional "CharSizeAnimMapping" (bad elements
    // are reported and skipped).
    void load() override;

    // The engine's operations: the actor must be a ZOActor, the building (when given) counts only
    // as a Building; the building operations require a Building. Wrong types are fatal.
    std::string mapModelForCharacter(const std::string& modelId, const Actor& actor,
                                     const Placeable* building) const override;
    std::string mapAnimationForCharacter(const std::string& animationId, const Actor& actor, const Placeable* building,
                                         const std::string& sizeKey) const override;
    std::string mapModelForBuilding(const std::string& modelId, const Placeable& building) const override;
    std::string mapAnimationForBuilding(const std::string& animationId, const Placeable& building) const override;
    std::unique_ptr<AnimModelMapping> newMapping() const override;

    // The mapping itself for a known actor and building.
    // A model name; "" (reported) when nothing fits.
    std::string mapModel(const std::string& name, const ZOActor& actor, const Building* building) const;
    // An animation name; the skin's "idleAnimId" (reported) when nothing fits.
    using AnimModelMapper::mapAnimation;
    std::string mapAnimation(const std::string& name, const ZOActor& actor, const Building* building,
                             const std::string& sizeKey) const;
    // The building's level of the model; "" (reported) when none exists.
    std::string mapBuildingModel(const std::string& name, const Building& building) const;
    // The name with the building's "levelSuffix" when that animation exists, else the name.
    std::string mapBuildingAnimation(const std::string& name, const Building& building) const;

    // Name forms: the skin's "modelInterfixTag" in place of the first "L1_PS" ("L1" without a
    // skin); the building's "levelSuffix" before a final "_skin".
    static std::string withModelInterfix(const std::string& name, const ZOActor& actor);
    static std::string withBuildingSkin(const std::string& name, const Building& building);

    const std::map<std::string, SizeMapping>& sizeMappings() const { return m_sizeMappings; }

private:
    void loadSizeMappings();
    std::string findModelName(const std::string& name, const ZOActor& actor, const Building* building) const;
    std::string findAnimationName(const std::string& name, const ZOActor& actor, const Building* building) const;
    std::string mapAnimationWithMapping(const std::string& name, const ZOAnimModelMapping& mapping,
                                        const ZOActor& actor, const Building* building) const;

    std::map<std::string, SizeMapping> m_sizeMappings;
};

}  // namespace Vrn
