#pragma once
// The saved values of a placeable (its ZOPlaceable level) and of a building (its Building level):
// what the owning classes write in saveValues and apply in loadValues.

#include <optional>
#include <string>
#include <vector>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct PlaceableRecord {
    std::string removeEpisodeId;
    bool movable = false;
    bool placedByEventDistrict = false;

    // Fields 3, 4 and 5, always; 1 and 2 never.
    void write(KestrinMessages::Entity& entity) const;
    // Takes fields 4 and 5 only when present; the rest keeps what configuration and placement gave.
    void read(const KestrinMessages::Entity& entity);
};

}  // namespace Vrn
