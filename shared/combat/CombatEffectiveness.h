#pragma once
// Type effectiveness ("CombatEffectiveness"): the damage multiplier of an attacker's damage type
// against a defender's, one row per (source, destination) pair; a missing row gives 1.

#include <map>
#include <string>
#include <utility>

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

class Ant;

struct EffectivenessInfo {
    // Reads and checks one row; src and dst required, mult above 0.
    void initFromJson(const JsonMap& json);

    std::string m_src;
    std::string m_dst;
    float m_mult = 0.0f;
};

class EffectivenessTable {
public:
    static EffectivenessTable& instance();

    // Re-reads the section; a failing row or a duplicate pair keeps the previous rows.
    void reload();

    // Directional lookup; 1 for an empty damage type or a pair without a row.
    float multiplier(const std::string& src, const std::string& dst) const;
    // The same for an attacker's damage type against a defender's.
    float multiplier(const Ant& attacker, const Ant& defender) const;

private:
    std::map<std::pair<std::string, std::string>, EffectivenessInfo> m_rows;
};

}  // namespace Vrn::Combat
