#pragma once
// The transition table (section "AnimTransitionInfo", id "id"); one per process. It adds a
// built-in "DEFAULT" record (0.2 s, "anywhere") when the section has none, and finds the
// transition between two named states, falling back on "DEFAULT".

#include <string>

#include "core/ConfigObjectFactory.h"
#include "deco/AnimTransitionInfo.h"

namespace Vrn {

class Animation3DConfig;

class AnimTransitionFactory : public ConfigObjectFactory<AnimTransitionInfo, AnimTransitionFactory> {
public:
    AnimTransitionFactory() : ConfigObjectFactory("AnimTransitionInfo", "id") {}
    static AnimTransitionFactory& instance();

    // The table
    AnimTransitionInfo* newObject(const std::string& className) override;
    // Reads the section again; adds the built-in "DEFAULT" (not listed among the ids) when missing.
    void reload() override;
    // The record of the id when the section has it, else "DEFAULT".
    AnimTransitionInfo* getConfig(const std::string& id) override;

    // Lookup: "F_to_T", then "F_to_*", then "*_to_T", then "DEFAULT". The names are the
    // records' ids; from is null when there was no previous state.
    const AnimTransitionInfo& findTransition(const Animation3DConfig* from, const Animation3DConfig& to);
    const AnimTransitionInfo& findTransition(const std::string& from, const std::string& to);
};

}  // namespace Vrn
