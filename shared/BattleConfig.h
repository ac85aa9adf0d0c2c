#pragma once
// A battle definition: one record of the table "BattleConfig" (BattleConfigFactory). Its arena,
// party sizes and hero filters, its globals, screen layouts, win and lose rewards and drops,
// the order rewards are listed in, how it is priced and how powered attacks are bought. It
// shares its arena and powered-attack price with their tables. Immutable once read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace Vrn {

class JsonMap;
class Price;
struct BattleArena;

struct BattleConfig {
    // One scripted view of a chooser view group, shown when its predicate is empty or holds.
    struct ScriptedViewChoice {
        std::string scriptedViewId;
        std::string predicate;
    };
    // The scripted views offered inside one named view of the chooser, in order.
    struct ScriptedViewGroup {
        std::string name;
        std::vector<ScriptedViewChoice> views;
    };

    // Resolves the arena at once (fatal when the arena table lacks it) and the powered-attack
    // price when named. Fatal when "canBuyInCombat" is set without a price.
    void initFromJson(const JsonMap& record);

    // Whether winning or losing can grant the loot item: the win and lose rewards, then the
    // eligible win and lose drops. A reward id left empty grants nothing.
    bool canRewardLoot(const std::string& lootId) const;
    // The same walk for an amount of the currency type above 0.
    bool canRewardCurrency(const std::string& currencyType) const;

    std::shared_ptr<const BattleArena> battleArena;
    sg::Vec2 dooberLocation{23, 7};
    int32_t maxHeroes = 0;
    int32_t maxVillains = 0;
    // "BattleFilter" ids of admitted and required heroes.
    std::vector<std::string> whiteList;
    std::vector<std::string> requiredList;
    std::string battleGlobals = "default";
    std::string id;
    // Layouts
    std::string miniJsonFile = "tvk_combat_enemy_mini_modal.json";
    std::string miniCellJsonFile = "tvk_combat_enemy_mini_drop_down_cell.json";
    std::string resultsJsonFile = "tvk_combat_result_v9.json";
    std::string rewardCellJson = "tvk_combat_cell_reward.json";
    std::string affiliationImage;
    std::vector<ScriptedViewGroup> chooserScriptedViews;
    // Winning
    std::string winRewardId;
    std::vector<std::string> winDropIds;
    std::string winTitleToken = "COMBAT_RESULT_WIN_TITLE";
    std::string winDescriptionTitleToken = "COMBAT_RESULT_WIN_DESC_TITLE";
    std::string winDescriptionToken = "COMBAT_RESULT_WIN_DESCRIPTION";
    // Losing
    std::string loseRewardId;
    std::vector<std::string> loseDropIds;
    std::string loseTitleToken = "COMBAT_RESULT_LOSE_TITLE";
    std::string loseDescriptionTitleToken = "COMBAT_RESULT_LOSE_DESC_TITLE";
    std::string loseDescriptionToken = "COMBAT_RESULT_LOSE_DESCRIPTION";
    std::vector<std::string> rewardOrder;
    // Powered attacks
    std::shared_ptr<const Price> poweredAttackPrice;  // none when not named
    bool canBuyInCombat = false;
    std::string poweredAttackIcon = "tvk_power_attack_icon.png";
    std::string poweredAttackGlow = "pwr_atk_icon_light_blur.png";
    int32_t minPoweredAmount = 1;
    int32_t firstStrikePolicy = 1;
    // Pricing: 0 the loot cost, 1 the loot cost per chosen hero, else the globals' cost curve.
    int32_t costMethod = 0;
    int32_t lootCost = 1;
};

}  // namespace Vrn
