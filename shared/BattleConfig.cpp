#include "BattleConfig.h"

#include <algorithm>
#include <functional>

#include "BattleArenaFactory.h"
#include "LootDrop.h"
#include "LootDropFactory.h"
#include "PriceFactory.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

namespace {

const std::vector<std::string> kDefaultRewardOrder{"genericPerkLoot", "xp", "currency"};

sg::Vec2 readPoint(const JsonMap& record, const char* key, const sg::Vec2& fallback)
{
    if (record.getType(key) != JsonValueType::Array) return fallback;
    const std::vector<float> values = record.getFloatList(key);
    return values.size() >= 2 ? sg::Vec2(values[0], values[1]) : fallback;
}

// An array of objects, or one object standing for an array of it; within an object each array
// member (in name order) is one group of its object elements.
std::vector<BattleConfig::ScriptedViewGroup> readScriptedViews(const JsonMap& record)
{
    std::vector<JsonMap> objects;
    const JsonValueType type = record.getType("chooserScriptedViews");
    if (type == JsonValueType::Object) {
        objects.push_back(record.getMap("chooserScriptedViews"));
    } else if (type == JsonValueType::Array) {
        const JsonArray array = record.getArray("chooserScriptedViews");
        for (std::size_t i = 0; i < array.getSize(); ++i)
            if (array.getType(i) == JsonValueType::Object) objects.push_back(array.getMap(i));
    }
    std::vector<BattleConfig::ScriptedViewGroup> groups;
    for (const JsonMap& object : objects) {
        std::vector<std::string> names = object.getKeys();
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (object.getType(name) != JsonValueType::Array) continue;
            BattleConfig::ScriptedViewGroup group{name, {}};
            const JsonArray views = object.getArray(name);
            for (std::size_t i = 0; i < views.getSize(); ++i) {
                if (views.getType(i) != JsonValueType::Object) continue;
                const JsonMap view = views.getMap(i);
                group.views.push_back({view.getString("scriptedViewId"), view.getString("predicate")});
            }
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

// The rewards a battle can grant, in order: the win and lose rewards, then the rewards of the
// win and lose drops that may drop now. Stops at the first reward the test accepts.
bool anyReward(const BattleConfig& battle, const std::function<bool(const RewardInfo&)>& grants)
{
    auto& rewards = RewardInfoFactory::instance();
    for (const std::string* rewardId : {&battle.winRewardId, &battle.loseRewardId})
        if (!rewardId->empty() && grants(*rewards.getConfig(*rewardId))) return true;
    auto& drops = LootDropFactory::instance();
    for (const std::vector<std::string>* dropIds : {&battle.winDropIds, &battle.loseDropIds}) {
        for (const std::string& dropId : *dropIds) {
            const LootDrop* drop = drops.getConfig(dropId);
            if (drop->isEligible() && grants(*drop->getReward())) return true;
        }
    }
    return false;
}

}  // namespace

void BattleConfig::initFromJson(const JsonMap& record)
{
    battleArena = BattleArenaFactory::instance().getShared(record.getString("battleArena"));
    dooberLocation = readPoint(record, "dooberLocation", dooberLocation);
    maxHeroes = record.getIntOr("maxHeroes", maxHeroes);
    maxVillains = record.getIntOr("maxVillains", maxVillains);
    whiteList = record.getStringList("whiteList");
    requiredList = record.getStringList("requiredList");
    id = record.getStringOr("id", id);
    miniJsonFile = record.getStringOr("miniJsonFile", miniJsonFile);
    miniCellJsonFile = record.getStringOr("miniCellJsonFile", miniCellJsonFile);
    resultsJsonFile = record.getStringOr("resultsJsonFile", resultsJsonFile);
    rewardCellJson = record.getStringOr("rewardCellJson", rewardCellJson);
    affiliationImage = record.getStringOr("affiliationImage", affiliationImage);
    winRewardId = record.getStringOr("winRewardId", winRewardId);
    winDropIds = record.getStringList("winDropIds");
    winTitleToken = record.getStringOr("winTitleToken", winTitleToken);
    winDescriptionTitleToken = record.getStringOr("winDescriptionTitleToken", winDescriptionTitleToken);
    winDescriptionToken = record.getStringOr("winDescriptionToken", winDescriptionToken);
    loseRewardId = record.getStringOr("loseRewardId", loseRewardId);
    loseDropIds = record.getStringList("loseDropIds");
    loseTitleToken = record.getStringOr("loseTitleToken", loseTitleToken);
    loseDescriptionTitleToken = record.getStringOr("loseDescriptionTitleToken", loseDescriptionTitleToken);
    loseDescriptionToken = record.getStringOr("loseDescriptionToken", loseDescriptionToken);
    rewardOrder = record.getStringList("rewardOrder");
    if (rewardOrder.empty()) rewardOrder = kDefaultRewardOrder;
    battleGlobals = record.getStringOr("battleGlobals", battleGlobals);
    const std::string& priceId = record.getString("poweredAttackPrice");
    if (!priceId.empty()) poweredAttackPrice = PriceFactory::instance().getShared(priceId);
    canBuyInCombat = record.getBoolOr("canBuyInCombat", canBuyInCombat);
    if (canBuyInCombat && !poweredAttackPrice)
        VRN_FAIL("BattleConfig '%s' has canBuyInCombat=true but has no powered attack price.", id.c_str());
    poweredAttackIcon = record.getStringOr("poweredAttackIcon", poweredAttackIcon);
    poweredAttackGlow = record.getStringOr("poweredAttackGlow", poweredAttackGlow);
    minPoweredAmount = record.getIntOr("minPoweredAmount", minPoweredAmount);
    firstStrikePolicy = record.getIntOr("firstStrikePolicy", firstStrikePolicy);
    chooserScriptedViews = readScriptedViews(record);
    costMethod = record.getIntOr("costMethod", costMethod);
    lootCost = record.getIntOr("lootCost", lootCost);
}

bool BattleConfig::canRewardLoot(const std::string& lootId) const
{
    return anyReward(*this, [&](const RewardInfo& reward) { return reward.hasLootMatching(lootId); });
}

bool BattleConfig::canRewardCurrency(const std::string& currencyType) const
{
    return anyReward(*this, [&](const RewardInfo& reward) { return reward.currencies.getAmount(currencyType) > 0; });
}

}  // namespace Vrn
