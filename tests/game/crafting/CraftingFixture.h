#pragma once
// The stage of the crafting tests: an empty configuration set with a few prices, English texts,
// and a local player whose level the test sets and who records the crafted loot it takes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PriceFactory.h"
#include "RecipeCategory.h"
#include "RecipeInfo.h"
#include "ZOPlayerServices.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "model/Wallet.h"
#include "support/ConfigSections.h"
#include "support/LocalTexts.h"

namespace CraftingTest {

class FakePlayer : public Vrn::ZOPlayerServices {
public:
    int flooredLevel() const override { return level; }
    Vrn::LuckTracker& luckTracker() override { std::abort(); }
    double randomStream(const std::string&, double low, double) override { return low; }
    int64_t lootCount(const std::string& lootId) const override
    {
        const auto it = loot.find(lootId);
        return it == loot.end() ? 0 : it->second;
    }
    bool isLootNeeded(const std::string&) const override { return false; }
    std::unique_ptr<Vrn::RewardInfo> grantReward(const Vrn::Reward&, bool) override { std::abort(); }
    bool grantPriceContents(const Vrn::Price&) override { return false; }
    bool addCraftedLoot(const std::string& lootId, int64_t count, bool ignoreCapacity) override
    {
        if (!ignoreCapacity && !roomForLoot) return false;
        loot[lootId] += count;
        return true;
    }

    int level = 1;
    bool roomForLoot = true;
    std::map<std::string, int64_t> loot;
};

class CraftingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file cache registers its reader first, so that the hooks put back are the cache's.
        Vrn::FileCacheManager::getInstance();
        texts.emplace(R"({"CAT_NAME": {"en_US": "Potions"}})");
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::ZOPlayerServices::setLocal(&player);
        Vrn::TestSupport::setSection(
            "Price", R"([{"priceId": "craft", "currencyName": ["regular"], "currencyAmount": [5]},
                         {"priceId": "research", "currencyName": ["regular"], "currencyAmount": [50]}])");
        Vrn::PriceFactory::load();
    }

    void TearDown() override
    {
        Vrn::ZOPlayerServices::setLocal(nullptr);
        Vrn::ConfigurationSet::getInstance().clear();
        texts.reset();
    }

    // Loads the level sets, categories and recipes from JSON array texts, in the game's order.
    static void loadRecipes(const std::string& levels, const std::string& recipes, const std::string& categories = "[]")
    {
        Vrn::TestSupport::setSections({{"RecipeLevel", levels}, {"RecipeInfo", recipes}, {"RecipeCategory", categories}});
        Vrn::RecipeLevelTable::instance().load();
        Vrn::RecipeCategoryFactory::instance().reload();
        Vrn::RecipeInfoFactory::instance().reload();
    }

    // A level record of the set with the item, unlocked at the player level.
    static std::string level(const std::string& set, const std::string& item, int unlockedAt = 0)
    {
        return R"({"id": ")" + set + R"(", "itemId": ")" + item + R"(", "craftPrice": "craft",
                   "researchPrice": "research", "levelUnlocked": )" +
               std::to_string(unlockedAt) + "}";
    }

    FakePlayer player;
    std::optional<Vrn::TestSupport::LocalTexts> texts;
};

}  // namespace CraftingTest
