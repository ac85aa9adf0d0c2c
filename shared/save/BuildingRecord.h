#pragma once
// The saved state of a building (the Building level of its entity record) and what a load makes
// of it: which timer restarts, whether the construction sequence plays, the upgrade model and the
// facade.

#include <optional>
#include <string>
#include <vector>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct BuildingRecord {
    // States of field 1.
    enum State { UnderConstruction = 0, ReadyToFinish = 1, Built = 2, Upgrading = 3 };

    int state = UnderConstruction;
    double timerRemaining = 0;  // seconds
    bool upgradeInProgress = false;
    std::optional<std::string> facadeId;  // set while a facade is active

    // Fields 1, 2 (rounded up to whole seconds) and 4 always, 8 only with a facade.
    void write(KestrinMessages::Entity& entity) const;

    // What the load needs of the building's configuration.
    struct Config {
        double constructionTime = 0;
        std::optional<double> upgradeConstructionTime;  // set when the configuration names an upgrade
        std::vector<std::string> passingFacades;        // facades whose "filter" passes now
    };
    // The outcome of a load.
    struct Load {
        int state = UnderConstruction;
        bool upgradeInProgress = false;
        std::optional<double> timerTotal;  // set when the timer restarts
        double timerRemaining = 0;
        bool playConstructionSequence = false;
        bool showUpgradeModel = false;
        std::optional<std::string> facadeId;
    };
    // An upgrade flag whose configuration names no upgrade is a content error: the flag is cleared
    // and the building loads in its saved state without the upgrade.
    static Load read(const KestrinMessages::Entity& entity, const Config& config);
};

}  // namespace Vrn
