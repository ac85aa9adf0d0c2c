#pragma once
// The stage of the crafting tests: an empty configuration set with a few prices, English texts,
// and a local player whose level the test sets and who records the crafted loot it takes.

#include <gtest/gtest.h>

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
#include "support/FakePlayerServices.h"
#include "support/LocalTexts.h"

namespace CraftingTest {

using FakePlayer = Vrn::TestSupport::FakePlayerServices;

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
