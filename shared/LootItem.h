#pragma once
// A loot item: one record of the table "LootItem" (LootFactory), the countable things the player
// collects, stores and spends besides currencies. A stack item stands for a fixed quantity of
// another item. Also the rarity names and the places where the player needs an item.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ConfigAction.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;
class View;
template <class T>
class scene_ptr;

// One row of an item's fuzz table; positions a configuration array does not reach keep these.
struct LootFuzz {
    int64_t minFuzz = -2;
    int64_t maxFuzz = 2;
    int64_t minFuzzRange = -5;
    int64_t maxFuzzRange = 5;
    bool operator==(const LootFuzz&) const = default;
};

// One place where the player needs an item now.
struct LootUse {
    enum Kind : int32_t { CharacterUnlock = 0, CharacterUpgrade = 1, ProceduralMission = 2 };
    int32_t kind = CharacterUnlock;
    std::string id;
    std::string image;
};

class LootItem {
public:
    // Reading; fatal for bad stack rules, naming the item.
    void initFromJson(const JsonMap& record);

    // Matching: the own id, and for a stack also the stacked item's id.
    bool matchesLootId(const std::string& text) const;
    bool isStack() const { return !isStackOf.empty(); }

    // A new holder view that shows the stack's quantity once its label layout has loaded; it
    // stays empty for an item that is no stack or a layout without "doober_label".
    scene_ptr<View> getStackQuantityLabel() const;

    std::string lootId;
    LocalizedText friendlyName;
    std::string playspaceIcon;
    std::string missionIcon;
    std::string actionIcon;
    std::string buyPriceId;
    std::string sellRewardId;
    std::string isStackOf;
    int32_t stackQuantity = 0;
    std::string stackLabelJson;
    std::string collectAction;
    std::string collectActionParam;
    std::vector<LootFuzz> fuzz;
    std::vector<std::string> fuzzPredicate;
    bool isQuestItem = false;
    bool isProceduralMissionItem = false;
    bool showInInventory = true;
    bool spawnsDoobs = true;
    bool purchasable = true;
    bool showInActionMultiRewardsUI = true;
    std::string trackingType;
    LocalizedText noSourcesReason;
    std::string overrideNotEnoughToken;
    std::string lootCategoryId;
    int32_t rarity = 0;
    LocalizedText description;
    ConfigAction inventoryAction;
    bool heroCrystal = false;
};

// Rarity tiers by name: "common" 0 … "legendary" 4.
// The tier's name, empty for a tier outside 0 to 4.
std::string rarityName(int32_t rarity);
// The tier of a name in any letter case, 0 for an unknown name.
int32_t rarityFromName(const std::string& name);

// The cached record of the id (LootFactory); never null: an empty or unknown id is fatal.
// Valid until the table is read again: hold the id, not the pointer.
LootItem* getLootItem(const std::string& lootId);

}  // namespace Vrn
