#pragma once
// The small modal beside a building under construction or upgrade ("FinishBuildingModal"): the
// job's name, the time left, the premium price of finishing now (or the free text), a progress
// bar and the fast-finish button. A countdown timer on its view refreshes it every 1/60 s; it
// closes itself once the construction is done, after a confirmed fast finish and on its close
// button. The building is not owned: a building gone closes the screen; callbacks bound to the
// screen end with it.

#include <memory>
#include <string>

#include "TutorialEnabledVC.h"
#include "common/Lifetime.h"

namespace Vrn {

class Building;
class View;

class FinishBuildingViewController : public TutorialEnabledVC {
public:
    static constexpr const char* kName = "FinishBuildingModal";
    static constexpr const char* kLayoutFile = "tvk2p0_cleardebris_clearingplot_v2.json";

    explicit FinishBuildingViewController(Building* building);
    ~FinishBuildingViewController() override;

    // Lifecycle: shown (name, opening sound, layout), then wired once.
    void viewDidAppear() override;
    void onViewLoaded() override;

    // Time, price and bar; closes once the construction is done.
    void refreshFastFinish(double);
    // The fast-finish button: tap sound, then the building's confirmation offer.
    void onFastFinishTapped();

    Building* building() const { return m_building; }
    // The building still exists.
    bool hasBuilding() const { return m_building && !m_buildingAlive.expired(); }

private:
    // The job's name: the next level's while upgrading.
    std::string buildingName() const;
    View* inProgress() const;

    Building* const m_building;
    std::weak_ptr<Lifetime::tag> m_buildingAlive;
};

}  // namespace Vrn
