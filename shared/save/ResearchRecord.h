#pragma once
// The saved research lists of a research building (its ResearchBuilding kind).

#include <map>
#include <set>
#include <string>
#include <vector>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct ResearchRecord {
    std::vector<std::string> collectible;
    std::set<std::string> fastFinished;
    std::map<std::string, double> inProgress;  // recipe-offer id -> seconds remaining

    void write(KestrinMessages::Entity& entity) const;
    // Duplicates in the fast-finished list collapse; a later in-progress duplicate wins.
    static ResearchRecord read(const KestrinMessages::Entity& entity);
};

}  // namespace Vrn
