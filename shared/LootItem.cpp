#include "LootItem.h"

#include <array>
#include <boost/format.hpp>
#include <cctype>

#include "LootFactory.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/scene_ptr.h"
#include "view/Label.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr std::array<const char*, 5> kRarityNames = {"common", "uncommon", "rare", "epic", "legendary"};
constexpr const char* kDefaultStackLabel = "tvk_doober_count.json";

}  // namespace

std::string rarityName(int32_t rarity)
{
    if (rarity < 0 || rarity >= int32_t(kRarityNames.size())) return {};
    return kRarityNames[rarity];
}

int32_t rarityFromName(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < kRarityNames.size(); ++i)
        if (lower == kRarityNames[i]) return int32_t(i);
    return 0;
}

void LootItem::initFromJson(const JsonMap& record)
{
    lootId = record.getString("lootId");
    friendlyName = LocalizedText(record, "friendlyName");
    playspaceIcon = record.getString("playspaceIcon");
    missionIcon = record.getString("missionIcon");
    actionIcon = record.getString("actionIcon");
    isQuestItem = record.getBoolOr("isQuestItem", isQuestItem);
    isProceduralMissionItem = record.getBoolOr("isProceduralMissionItem", isProceduralMissionItem);
    showInInventory = record.getBoolOr("showInInventory", showInInventory);
    showInActionMultiRewardsUI = record.getBoolOr("showInActionMultiRewardsUI", showInActionMultiRewardsUI);
    spawnsDoobs = record.getBoolOr("spawnsDoobs", spawnsDoobs);
    isStackOf = record.getString("isStackOf");
    stackQuantity = record.getIntOr("stackQuantity", 0);
    trackingType = record.getString("trackingType");

    if (!isStackOf.empty() && stackQuantity <= 0)
        VRN_FAIL("LootItem '%s' is a stack of '%s' and is required to have 'stackQuantity' > 0, got = %d",
                 lootId.c_str(), isStackOf.c_str(), stackQuantity);
    if (isStackOf.empty() && stackQuantity != 0)
        VRN_FAIL("LootItem '%s' is not a stack of anything so it should not have a 'stackQuantity', got = %d",
                 lootId.c_str(), stackQuantity);

    buyPriceId = record.getString("buyPriceId");
    sellRewardId = record.getString("sellRewardId");
    purchasable = record.getBoolOr("purchasable", true);
    noSourcesReason = LocalizedText(record, "noSourcesReason");
    stackLabelJson = record.getString("stackLabelJson");
    lootCategoryId = record.getString("lootCategoryId");
    inventoryAction = ConfigAction::read(record, "inventoryAction", ConfigAction());
    rarity = rarityFromName(record.getString("rarity"));
    description.setToken(record.getString("description").c_str());

    if (!isStackOf.empty() && stackLabelJson.empty()) stackLabelJson = kDefaultStackLabel;
    if (isStackOf.empty() && !stackLabelJson.empty())
        VRN_FAIL("LootItem '%s' is not a stack of anything and should not be using 'stackLabelJson'", lootId.c_str());

    collectAction = record.getString("collectAction");
    collectActionParam = record.getString("collectActionParam");
    overrideNotEnoughToken = record.getString("overrideNotEnoughToken");

    const std::vector<int64_t> minFuzz = record.getInt64List("minFuzz");
    const std::vector<int64_t> maxFuzz = record.getInt64List("maxFuzz");
    const std::vector<int64_t> minRange = record.getInt64List("minFuzzRange");
    const std::vector<int64_t> maxRange = record.getInt64List("maxFuzzRange");
    fuzzPredicate = record.getStringList("fuzzPredicate");
    const std::size_t rows = std::max({minFuzz.size(), maxFuzz.size(), minRange.size(), maxRange.size()});
    fuzz.assign(rows, LootFuzz());
    for (std::size_t i = 0; i < rows; ++i) {
        if (i < minFuzz.size()) fuzz[i].minFuzz = minFuzz[i];
        if (i < maxFuzz.size()) fuzz[i].maxFuzz = maxFuzz[i];
        if (i < minRange.size()) fuzz[i].minFuzzRange = minRange[i];
        if (i < maxRange.size()) fuzz[i].maxFuzzRange = maxRange[i];
    }

    heroCrystal = record.getBoolOr("heroCrystal", false);
}

bool LootItem::matchesLootId(const std::string& text) const
{
    return (!isStackOf.empty() && isStackOf == text) || lootId == text;
}

scene_ptr<View> LootItem::getStackQuantityLabel() const
{
    scene_ptr<View> holder(View::create());
    if (stackLabelJson.empty() || stackQuantity <= 0) return holder;
    View* layout = View::create();
    const int32_t quantity = stackQuantity;
    // The layout keeps one retain of its own until its load ends; the holder rides in the
    // callback. The retain is let go through the autorelease pool, never inside the load itself.
    layout->retain();
    layout->loadJsonFile(stackLabelJson, nullptr, [holder, layout, quantity]() {
        // Depth first, children in order, each child before its own children.
        if (Label* label = AugmentedNode::findChild<Label>(layout, "doober_label")) {
            scene_ptr<Label> kept(label);
            label->detachFromParentWithCleanup(false);
            const std::string pattern = LocalDataManager::getInstance().localize("LOOT_STACK_LABEL");
            boost::format text(pattern);
            text.exceptions(boost::io::all_error_bits ^ (boost::io::too_many_args_bit | boost::io::too_few_args_bit));
            label->setText((text % quantity).str());
            holder->attachChild(label);
        }
        layout->autorelease();
    });
    return holder;
}

LootItem* getLootItem(const std::string& lootId)
{
    return LootFactory::instance().getConfig(lootId);
}

}  // namespace Vrn
