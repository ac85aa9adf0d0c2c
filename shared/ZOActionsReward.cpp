#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Building.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterLevel.h"
#include "DialogNotes.h"
#include "DooberManager.h"
#include "GoogleCodeRedemption.h"
#include "HudController.h"
#include "InventoryManager.h"
#include "InventoryDrawerController.h"
#include "LootCache.h"
#include "Reward.h"
#include "RewardBoxManager.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "ScreenActions.h"
#include "Stamina.h"
#include "UpdateProgressHelper.h"
#include "ZOActions.h"
#include "ZOActionsCampusSupport.h"
#include "ZOPlayer.h"
#include "2d/Node.h"
#include "common/JsonMap.h"
#include "common/Scene/IsoMath.h"
#include "view/ViewControllerManager.h"

namespace Vrn::ZOActions {

namespace {

using CampusSupport::localCampus;
using CampusSupport::localPlayer;
using CampusSupport::post;

// Calls the step with each (loot id, count) of a colon list of pairs; nothing for an odd count.
template <class Step>
void forEachPair(const std::string& argument, Step step)
{
    const std::vector<std::string> params = unpackColonList(argument);
    if (params.size() % 2 != 0) return;
    for (size_t i = 0; i < params.size(); i += 2) {
        const std::string& id = checkedVectorAt(params, i, "params", "i");
        step(id, requireInt(checkedVectorAt(params, i + 1, "params", "i+1")));
    }
}

Reward lootReward(const std::string& argument, bool& any)
{
    Reward reward;
    forEachPair(argument, [&](const std::string& id, int64_t count) {
        reward.addLoot(id, count);
        any = true;
    });
    return reward;
}

bool grantWithDoobers(const Reward& reward, const std::optional<sg::Vec3>& origin = std::nullopt)
{
    return ZOPlayer::local()->dooberManager()->awardWithDoobersMode1(DooberSpaceType::Campus, reward, origin, 0);
}

void awardCurrency(const std::string& argument)
{
    const std::vector<std::string> params = unpackColonList(argument);
    if (params.size() != 2) return;
    const int64_t amount = requireInt(checkedVectorAt(params, 1, "params", "1"));
    RewardInfo currency;
    currency.currencies.setAmount(checkedVectorAt(params, 0, "params", "0"), amount);
    Reward reward;
    reward.addReward(currency);
    grantWithDoobers(reward);
}

void awardLoot(const std::string& argument, bool withDoobers)
{
    bool any = false;
    const Reward reward = lootReward(argument, any);
    if (!any) return;
    if (withDoobers) grantWithDoobers(reward);
    else ZOPlayer::local()->grantReward(reward, true);
}

void grantReward(const std::string& argument)
{
    const JsonMap arguments = parseJsonArguments(argument);
    const std::string rewardId = arguments.getString("reward");
    if (!RewardInfoFactory::instance().hasConfig(rewardId)) {
        VRN_ZOACTIONS_ERROR("Failed to get reward. [id=%s]", rewardId.c_str());
        return;
    }
    DooberManager& doobers = *ZOPlayer::local()->dooberManager();
    sg::Vec2 source = doobers.defaultDropOrigin();
    const JsonArray point = arguments.getArray("source");
    if (point.getSize() >= 2) source = sg::Vec2(point.getFloatOr(0, source.x), point.getFloatOr(1, source.y));
    if (!grantWithDoobers(Reward::fromRewardId(rewardId), playSpaceTo3D(source, 0.0f)))
        VRN_ZOACTIONS_ERROR("Failed to collect reward and spawn doobers.");
}

void awardUpgrade(const std::string& argument)
{
    const std::vector<std::string> params = unpackColonList(argument);
    Campus* campus = localCampus();
    const std::shared_ptr<Character> hero = campus ? campus->findCharacterById(params[0]) : nullptr;
    if (!hero || !hero->levelInfo()) return;
    const std::string setId = hero->levelInfo()->setId();
    int32_t target = CharacterLevel::numLevels(setId);
    if (params.size() >= 2) target = std::min(target, requireInt32(checkedVectorAt(params, 1, "params", "1")));
    else target = std::min(target, hero->levelInfo()->level() + 1);
    bool raised = false;
    while (hero->levelInfo()->level() < target) {
        // One level up, counted as the hero's upgrade.
        hero->restoreLevel(hero->levelInfo()->level() + 1);
        updateObjectiveProgress("upgradeCharacter", hero->getId(), 1, 0);
        raised = true;
    }
    const std::shared_ptr<HudController> hud = HudController::current();
    if (raised && hud) post(ShowUpgradeCelebratoryModalNote{hero.get(), hud.get(), false});
}

void removeLoot(ZOPlayer& player, const std::string& id, int64_t count)
{
    const int64_t amount = std::min(player.inventoryCount(kInventoryTypeLoot, id), count);
    if (amount > 0) player.removeInventory(kInventoryTypeLoot, id, amount);
}

void addToInventory(const std::string& argument)
{
    const std::vector<std::string> params = unpackColonList(argument);
    if (params.size() < 2) return;
    const std::string& type = params[0];
    const std::string& item = params[1];
    if (!InventoryManager::shared().hasType(type) || item.empty()) return;
    int64_t count = 1;
    if (params.size() == 3) {
        count = requireInt(checkedVectorAt(params, 2, "params", "2"));
        if (count <= 0) return;
    }
    ZOPlayer::local()->addInventory(type, item, count, false, 0.0f);
}

void setStaminaEnabled(const std::string& argument)
{
    if (argument != "1" && argument != "0") {
        VRN_ZOACTIONS_ERROR("Failed to set stamina enabled; expects '1' or '0'. [arg=%s]", argument.c_str());
        return;
    }
    Stamina::setEnabled(argument == "1");
}

void selectInventoryItem(const std::string& argument)
{
    const std::shared_ptr<HudController> hud = HudController::current();
    if (!hud) return;
    ViewControllerManager::getInstance().closeAll();
    if (InventoryDrawerController* drawer = hud->inventoryDrawer()) drawer->selectItem(argument);
}

}  // namespace

Table rewardActions()
{
    return {
        {"setStaminaEnabled", &setStaminaEnabled},
        {"showLootCache",
         [](const std::string&) { post(ShowBuildingModalNote{&ZOPlayer::local()->lootCache()}); }},
        {"awardUpgrade", &awardUpgrade},
        {"awardCurrency", &awardCurrency},
        {"awardLoot", [](const std::string& argument) { awardLoot(argument, true); }},
        {"awardLootNoDoobers", [](const std::string& argument) { awardLoot(argument, false); }},
        {"giveRewardWithoutDoobers",
         [](const std::string& argument) { ZOPlayer::local()->grantReward(Reward::fromRewardId(argument), true); }},
        {"removeLoot",
         [](const std::string& argument) {
             ZOPlayer& player = *ZOPlayer::local();
             forEachPair(argument, [&](const std::string& id, int64_t count) { removeLoot(player, id, count); });
         }},
        {"removeAllOfLoot",
         [](const std::string& argument) {
             if (argument.empty()) return;
             ZOPlayer& player = *ZOPlayer::local();
             removeLoot(player, argument, player.inventoryCount(kInventoryTypeLoot, argument));
         }},
        {"addToInventory", &addToInventory},
        {"showVoucherModal", [](const std::string&) { post(ShowVoucherPurchaseNote{}); }},
        {"redeemGooglePlayCode",
         [](const std::string& argument) { GoogleCodeRedemption::instance().redeem(argument); }},
        {"showRewardBox",
         [](const std::string& argument) {
             if (Building* box = RewardBoxManager::local().findSessionRewardBox(argument)) box->onSelected(true);
         }},
        {"startRewardBoxSession",
         [](const std::string& argument) { RewardBoxManager::local().activateSession(argument); }},
        {"showChestEarned", &ScreenActions::showChestEarned},
        {"grantReward", &grantReward},
        {"selectInventoryItem", &selectInventoryItem},
    };
}

}  // namespace Vrn::ZOActions
