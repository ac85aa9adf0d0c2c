#include "GatedBuildingVC.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "CharacterInfo.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "GameLogicParameters.h"
#include "Hint.h"
#include "HintManager.h"
#include "HintTooltipAttach.h"
#include "HintType.h"
#include "LocalizedFormat.h"
#include "LootFactory.h"
#include "LootItem.h"
#include "ObjectiveExtension.h"
#include "PlaceableInfoFactory.h"
#include "Price.h"
#include "UIJsonOverrideManager.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "ZOPurchaseResult.h"
#include "ZOTracking.h"
#include "common/CLog.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/DurationFormat.h"
#include "common/Localization/LocalDataManager.h"
#include "core/ActionPerformer.h"
#include "model/Goal.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/Objective.h"
#include "model/Wallet.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr const char* kLootInventory = "Loot";
// The objective status of a completed objective.
constexpr int32_t kObjectiveComplete = 2;

GoalProgressManager* localGoalManager()
{
    ZOPlayer* player = ZOPlayer::local();
    return player ? player->getGoalProgressManager() : nullptr;
}

bool isGoalCompleted(GoalProgressManager& goals, Goal* goal)
{
    const GoalProgressManager::GoalList completed = goals.getCompletedGoals();
    return std::find(completed.begin(), completed.end(), goal) != completed.end();
}

// The paid level-up: the requirements and the gate goal completed, the upgrade started, the
// gate tracked. Runs with what the purchase kept, whether the screen still exists or not.
void applyGatedLevelUp(Building& building, Goal* goal, const std::vector<std::shared_ptr<Objective>>& requirements,
                       const std::string& gateId)
{
    if (GoalProgressManager* goals = localGoalManager(); goals && goal) {
        if (const std::shared_ptr<GoalProgress> progress = goals->getGoalProgress(goal))
            for (const std::shared_ptr<Objective>& objective : requirements)
                if (progress->getObjectiveStatus(objective->getId()) != kObjectiveComplete)
                    progress->completeObjective(objective->getId());
        if (!isGoalCompleted(*goals, goal)) goals->completeGoal(goal, true);
        goals->acknowledgeGoal(goal);
    }
    building.startUpgrade();
    ZOTrackingInfo tracking;
    tracking.m_name = "v2_upgrade_progression_gate_building";
    tracking.m_object = gateId;
    ZOTracking::instance().trackEvent(tracking);
}

}  // namespace

GatedBuildingVC::GatedBuildingVC(Building* building) : ZOSoundVC(kName), m_building(building)
{
    BuildingInfo* current = building ? building->getBuildingInfo() : nullptr;
    BuildingInfo* next = current ? current->nextLevelInfo() : nullptr;
    if (!next) VRN_FAIL("GatedBuildingVC for building {%s} without a next level", building ? building->getId().c_str() : "");
    m_pgInfo = next->getProgresionGateInfo();

    // Cost rows: the currencies in the wallet's order, then the loot in the price's order.
    const Price* price = m_pgInfo->price();
    ZOPlayer* player = ZOPlayer::local();
    if (price && player) {
        const ZOPurchaseResult evaluation = player->evaluatePrice(*price);
        for (const std::string& type : Wallet::currencyTypes()) {
            const int64_t need = price->getWalletPrice().getAmount(type);
            if (need < 1) continue;
            m_priceVec.push_back({ZOCurrencies::instance().getIcon(type),
                                  std::to_string(player->getWallet().getAmount(type)) + "/" + std::to_string(need),
                                  evaluation.walletResult.missing.getAmount(type) == 0});
        }
        for (const Price::LootPrice& loot : price->getLootItems()) {
            const int64_t owned = player->inventoryCount(kLootInventory, loot.lootId);
            const LootItem* item = LootFactory::instance().hasConfig(loot.lootId) ? getLootItem(loot.lootId) : nullptr;
            m_priceVec.push_back({item ? item->actionIcon : std::string(),
                                  std::to_string(owned) + "/" + std::to_string(loot.amount), owned >= loot.amount});
        }
    }

    if (Goal* goal = m_pgInfo->goal())
        for (const std::string& id : goal->getObjectiveIds())
            if (std::shared_ptr<Objective> objective = goal->findObjective(id)) m_requirements.push_back(objective);
}

GatedBuildingVC::~GatedBuildingVC()
{
    _lifetime.release();
}

std::string GatedBuildingVC::layoutFor(const char* objectId, const char* defaultFile) const
{
    const std::string eventId = m_building ? m_building->getId() : std::string();
    return UIJson::OverrideManager::instance().getJsonFilenameForEvent(eventId, objectId, defaultFile);
}

void GatedBuildingVC::viewDidAppear()
{
    setName(kName);
    ZOSoundVC::viewDidAppear();
    loadView(layoutFor(kName, kLayoutFile), false);
}

void GatedBuildingVC::onViewLoaded()
{
    if (!_view) return;
    Goal* goal = m_pgInfo->goal();
    if (GoalProgressManager* goals = localGoalManager(); goals && goal) goals->markGoalViewed(goal);
    const bool ready = m_building->canUpgradeThroughGate();
    setCloseButton("close_btn", true);
    setupTopArea();
    setupRequirementsArea();
    setupUnlocksArea();
    setupCostArea();
    AugmentedNode::applyProperties(_view, {
                                              {"level_up_ready_btn:visible", ready},
                                              {"level_up_btn:visible", !ready},
                                              {"level_up_btn.fight_btn:text", m_pgInfo->unlockUnavailable().get()},
                                              {"build_time:visible", false},
                                          });
    setButtonCallback("level_up_ready_btn",
                      SafeCallback<void()>([](GatedBuildingVC& self) { self.onLevelUp(); }, *this));
}

void GatedBuildingVC::setupTopArea()
{
    BuildingInfo* current = m_building->getBuildingInfo();
    BuildingInfo* next = current->nextLevelInfo();
    const std::string time = formatDuration(next->m_constructionTime, "%cu %cu %cu %cu", true);
    PlaceableInfoFactory& records = PlaceableInfoFactory::instance();
    const int oldLevel = records.levelInLineage(current->id);
    const int newLevel = records.levelInLineage(next->id);
    const int32_t oldCap = current->hasProgressionGate() ? current->getProgresionGateInfo()->currentMaxCharacterLevel()
                                                         : GameLogicParameters::instance().defaultMaxCombatantLevel;
    const int32_t newCap = next->hasProgressionGate() ? next->getProgresionGateInfo()->currentMaxCharacterLevel() : 0;
    const bool showCaps = oldCap > 0 && newCap > 0;
    AugmentedNode::applyProperties(_view, {
                                              {"image_loader:image", current->shopCellImage},
                                              {"name_label:text", current->name.get()},
                                              {"stat_label_1:visible", true},
                                              {"stat_label_2:visible", showCaps},
                                              {"stat_level_new_label_1:text", std::to_string(newLevel)},
                                              {"stat_level_new_label_2:text", std::to_string(newCap)},
                                              {"stat_level_new_label_2:visible", showCaps},
                                              {"stat_level_old_label_1:text", std::to_string(oldLevel)},
                                              {"stat_level_old_label_2:text", std::to_string(oldCap)},
                                              {"stat_level_old_label_2:visible", showCaps},
                                              {"time_label1:text", formatLocalized("SHOP_INFO_BUILD_TIME", time)},
                                              {"upgrade_icon_1:visible", true},
                                              {"upgrade_icon_2:visible", showCaps},
                                              {"locked_area:visible", false},
                                              {"current_bonus_desc:text", m_pgInfo->currentUpgradeDescription().get()},
                                          });
}

namespace {

// The table view "scroll_view" inside the area view; null when either is missing.
TableView* areaTable(View* root, const char* area)
{
    View* view = root ? AugmentedNode::findChild<View>(root, area) : nullptr;
    return view ? AugmentedNode::findChild<TableView>(view, "scroll_view") : nullptr;
}

}  // namespace

void GatedBuildingVC::setupRequirementsArea()
{
    TableView* table = areaTable(_view, "requirement_area");
    if (!table) return;
    m_requirementTable.setCellCount(static_cast<int>(m_requirements.size()));
    m_requirementTable.setFiller([this](TableViewCell* cell, int index) { fillRequirementCell(cell, index); });
    m_requirementTable.setup(layoutFor("GatedRequirementCell", kRequirementCellFile), table);
}

void GatedBuildingVC::setupUnlocksArea()
{
    TableView* table = areaTable(_view, "unlock_area");
    if (!table) return;
    m_unlockTable.setCellCount(static_cast<int>(m_pgInfo->unlockItems().size()));
    m_unlockTable.setFiller([this](TableViewCell* cell, int index) { fillUnlockCell(cell, index); });
    m_unlockTable.setup(layoutFor("GatedUnlockCell", kUnlockCellFile), table);
}

void GatedBuildingVC::setupCostArea()
{
    TableView* table = areaTable(_view, "cost_area");
    if (!table) return;
    m_costTable.setCellCount(static_cast<int>(m_priceVec.size()));
    m_costTable.setFiller([this](TableViewCell* cell, int index) { fillCostCell(cell, index); });
    m_costTable.setup(layoutFor("GatedCostCell", kCostCellFile), table);
}

void GatedBuildingVC::fillRequirementCell(TableViewCell* cell, int index)
{
    const std::shared_ptr<Objective>& objective = m_requirements.at(static_cast<std::size_t>(index));
    const std::shared_ptr<GoalProgress> progress = m_building->upgradeGoalProgress();
    int64_t required = objective->getRequiredCount();
    int64_t reached = 0;
    if (progress) {
        reached = progress->getObjectiveProgress(objective->getId());
    } else if (GoalProgressManager* goals = localGoalManager(); goals && isGoalCompleted(*goals, m_pgInfo->goal())) {
        // A completed goal keeps no progress: every objective is done.
        reached = required;
    }
    reached = std::min(reached, required);
    if (required == 0) required = 1;
    const bool complete = reached >= required;
    const std::string ratio = formatLocalized("GAME_RATIO", std::to_string(reached), std::to_string(required));
    if (!cell) return;
    AugmentedNode::applyProperties(cell, {
                                             {"check_0:visible", complete},
                                             {"text_label_0:text", objective->getDescription()},
                                             {"go_btn_0:visible", !complete},
                                             {"label_item_count_complete_0:visible", complete},
                                             {"label_item_count_incomplete_0:visible", !complete},
                                             {"label_item_count_complete_0:text", ratio},
                                             {"label_item_count_incomplete_0:text", ratio},
                                             {"item_loader_0:image", objective->getIcon()},
                                         });
    Button* go = AugmentedNode::findChild<Button>(cell, "go_btn_0");
    if (!go) return;
    const std::weak_ptr<Objective> weakObjective = objective;
    go->setTapAction(SafeCallback<void()>(
        [weakObjective, go](GatedBuildingVC& self) {
            if (const std::shared_ptr<Objective> held = weakObjective.lock()) self.goForRequirement(held, go);
        },
        *this));
}

void GatedBuildingVC::goForRequirement(const std::shared_ptr<Objective>& objective, sg::Node* button)
{
    // The hints by the bribe type of the objective's extension.
    HintList hints;
    ObjectiveExtensionManager& extensions = ObjectiveExtensionManager::instance();
    const ObjectiveBribeType bribe = extensions.hasConfig(objective->getId())
                                         ? extensions.getConfig(objective->getId())->bribeType
                                         : ObjectiveBribeType::none;
    const std::string firstKey = objective->getKeys().empty() ? std::string() : objective->getKeys().front();
    HintManager& hintManager = HintManager::instance();
    switch (bribe) {
    case ObjectiveBribeType::action:
        if (!firstKey.empty()) hints = hintManager.getHintsForLoot(HintType("hintAction"), firstKey, true);
        break;
    case ObjectiveBribeType::currency:
        if (objective->getAction() == "hintCurrency")
            hints = hintManager.getHintsForLoot(HintType(objective->getAction()), objective->getActionParameter(), true);
        break;
    case ObjectiveBribeType::material:
        hints = hintManager.getHintsForLoot(HintType(objective->getAction()), objective->getActionParameter(), true);
        break;
    case ObjectiveBribeType::combat:
        hints = hintManager.getHintsForLoot(HintType("hintSquatter"), firstKey, true);
        break;
    default: break;
    }

    if (hints.empty()) {
        const std::string& argument =
            objective->getJsonParameters().empty() ? objective->getActionParameter() : objective->getJsonParameters();
        ActionPerformer::performAction(objective->getAction(), argument);
        dismissWithEvent();
    } else if (hints.size() == 1) {
        hints.front()->performGoAction();
        dismissWithEvent();
    } else {
        addHintTooltipToNode(this, _view, dynamic_cast<Sprite*>(button), HintType(objective->getAction()),
                             objective->getActionParameter(), "hint_tooltip", false);
    }
}

void GatedBuildingVC::onHintSelected(const std::shared_ptr<Hint>&)
{
    dismissWithEvent();
}

std::pair<std::string, std::string> GatedBuildingVC::resolveUnlockItem(const ProgressionGateInfo::UnlockItem& item)
{
    if (const auto* picture = std::get_if<ProgressionGateInfo::UnlockPicture>(&item)) {
        LocalizedText description = picture->description;
        return {picture->imageFileName, description.get()};
    }
    const std::string& id = std::get<ProgressionGateInfo::UnlockObject>(item).objectId;
    CharacterInfoFactory& characters = CharacterInfoFactory::instance();
    if (characters.hasConfig(id))
        if (auto* character = dynamic_cast<CharacterInfo*>(characters.getConfig(id)))
            return {character->shopCellImage(), character->shortName().get()};
    PlaceableInfoFactory& placeables = PlaceableInfoFactory::instance();
    if (placeables.hasConfig(id))
        if (PlaceableInfo* placeable = placeables.getConfig(id))
            return {placeable->shopCellImage, placeable->shortName.get()};
    CharacterSkinFactory& skins = CharacterSkinFactory::instance();
    if (skins.hasConfig(id))
        if (CharacterSkinInfo* skin = skins.getConfig(id)) return {skin->shopImage(), skin->name().get()};
    return {std::string(), std::string()};
}

void GatedBuildingVC::fillUnlockCell(TableViewCell* cell, int index)
{
    const auto& items = m_pgInfo->unlockItems();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        raiseInvalidKey("m_pgInfo.m_unlockItems", "index", std::to_string(index), __FILE__, __LINE__);
    const auto [image, name] = resolveUnlockItem(items[static_cast<std::size_t>(index)]);
    if (cell) AugmentedNode::applyProperties(cell, {{"image_loader:image", image}, {"name_label:text", name}});
}

void GatedBuildingVC::fillCostCell(TableViewCell* cell, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_priceVec.size())
        raiseInvalidKey("m_priceVec", "index", std::to_string(index), __FILE__, __LINE__);
    const GatedPriceRow& row = m_priceVec[static_cast<std::size_t>(index)];
    if (cell)
        AugmentedNode::applyProperties(
            cell, {{"check0:visible", row.complete}, {"image_loader:image", row.icon}, {"name_label:text", row.text}});
}

void GatedBuildingVC::onLevelUp()
{
    ZOPlayer* player = ZOPlayer::local();
    if (!player || !m_building) return;
    // What the completion needs, kept by value: the screen may be gone when a currency purchase
    // completes later, and the building is checked through its lifetime.
    Building* building = m_building;
    const std::weak_ptr<Lifetime::tag> buildingAlive = building->lifetime().token();
    const std::weak_ptr<Lifetime::tag> screenAlive = _lifetime.token();
    const std::vector<std::shared_ptr<Objective>> requirements = m_requirements;
    Goal* goal = m_pgInfo->goal();
    const std::string gateId = m_pgInfo->id();
    player->attemptBuy(
        m_pgInfo->price(), "upgradeProgressionGatedBuilding", ZOTrackingInfo(),
        [this, building, buildingAlive, screenAlive, requirements, goal, gateId](bool success) {
            if (!success) return;
            if (buildingAlive.expired())
                VRN_CLOG("Gate '%s' paid for a building that no longer exists", gateId.c_str());
            else
                applyGatedLevelUp(*building, goal, requirements, gateId);
            if (!screenAlive.expired()) dismissWithEvent();
        },
        nullptr);
}

}  // namespace Vrn
