#pragma once
// The screen of an upgrade behind a progression gate: the building and what its next level
// brings (level, hero level cap, build time, bonus text), the gate's requirements with their
// progress and a "go" button each, what the gate unlocks and what it costs. Its level-up button
// pays the gate's price, completes the requirements and the gate goal and starts the upgrade.
// The building and the gate record are not owned. The purchase completion keeps what it needs
// by value and checks the building's lifetime, so a payment that completes after the screen
// has closed still levels the building up; only the closing is left out then.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HintTooltipDelegate.h"
#include "ProgressionGateInfo.h"
#include "ZOSoundVC.h"
#include "common/Lifetime.h"
#include "view/TableWidget.h"

namespace Vrn {

class Building;
class Objective;
class TableViewCell;

class GatedBuildingVC : public ZOSoundVC, public HintTooltipDelegate {
public:
    static constexpr const char* kName = "GatedBuildingVC";
    static constexpr const char* kLayoutFile = "tvk_2p0_orvanta_building_upgrade_v1.json";
    static constexpr const char* kRequirementCellFile = "tvk_2p0_building_upgrade_requirement_cell.json";
    static constexpr const char* kUnlockCellFile = "tvk_2p0_building_upgrade_unlock_cell.json";
    static constexpr const char* kCostCellFile = "tvk_2p0_building_upgrade_cost_cell.json";

    // A cost row: icon, "have/need" and whether enough is owned.
    struct GatedPriceRow {
        std::string icon;
        std::string text;
        bool complete = false;
    };

    // The building's next level must exist and be gated (the gate lookup's fatal error).
    explicit GatedBuildingVC(Building* building);
    ~GatedBuildingVC() override;

    // Lifecycle: the layout when shown, then the screen filled once.
    void viewDidAppear() override;
    void onViewLoaded() override;
    void onHintSelected(const std::shared_ptr<Hint>& hint) override;

    // The four parts of the screen.
    void setupTopArea();
    void setupRequirementsArea();
    void setupUnlocksArea();
    void setupCostArea();
    // (image, name) of what an unlock item shows; empty texts for an unknown id.
    static std::pair<std::string, std::string> resolveUnlockItem(const ProgressionGateInfo::UnlockItem& item);

    // Cells.
    void fillRequirementCell(TableViewCell* cell, int index);
    void fillUnlockCell(TableViewCell* cell, int index);
    void fillCostCell(TableViewCell* cell, int index);

    // The level-up button: the purchase, then the level-up.
    void onLevelUp();

    Building* building() const { return m_building; }
    const std::vector<GatedPriceRow>& priceRows() const { return m_priceVec; }
    const std::vector<std::shared_ptr<Objective>>& requirements() const { return m_requirements; }

private:
    std::string layoutFor(const char* objectId, const char* defaultFile) const;
    void goForRequirement(const std::shared_ptr<Objective>& objective, sg::Node* button);

    Building* m_building = nullptr;
    ProgressionGateInfo* m_pgInfo = nullptr;
    std::vector<std::shared_ptr<Objective>> m_requirements;
    TableWidget<TableViewCell> m_requirementTable;
    TableWidget<TableViewCell> m_unlockTable;
    TableWidget<TableViewCell> m_costTable;
    std::vector<GatedPriceRow> m_priceVec;
};

}  // namespace Vrn
