#pragma once
// The game's entry of the animation and model mappings: the engine entry plus gender overrides,
// and how an entry resolves a name for one actor (its skin, its id, its gender).

#include <string>

#include "view/AnimModelMapping.h"

namespace Vrn {

class ZOActor;

class ZOAnimModelMapping : public AnimModelMapping {
public:
    // Which rule gave a resolved name.
    enum class Rule { None, Entry, Gender };
    // All rules, or the gender overrides alone.
    enum class Mode { All, GenderOnly };
    struct Resolved {
        std::string name;
        Rule rule = Rule::None;
    };

    // Reading: the engine keys, then "maleOverride" and "femaleOverride" ("" when absent).
    void initFromJson(const JsonMap& json) override;

    // The actor's current skin's entry, else its id's entry (All only); then the override of its
    // gender when set; else the entry's name with no rule.
    Resolved resolve(const ZOActor& actor, Mode mode) const;

    const std::string& maleOverride() const { return m_maleOverride; }
    const std::string& femaleOverride() const { return m_femaleOverride; }

private:
    std::string m_femaleOverride;
    std::string m_maleOverride;
};

}  // namespace Vrn
