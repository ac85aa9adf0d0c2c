#pragma once
// A player's standing on one recipe: the recipe and the level reached in it (0: none yet; n:
// entry n - 1 of a level set), and the per-player manager of every offer with the research
// bookkeeping. The manager is saved in the player's record manager message.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RecipeInfo.h"
#include "common/Lifetime.h"

namespace KestrinMessages {
class RecipeManager;
}

namespace Vrn {

class TiledEntity;
struct DooberSpawnInfo;
struct PlayerLoaded;

enum class RecipeOfferState : int32_t {
    Available = 0,
    ResearchInProgress = 1,
    NoLevel = 2,
    Locked = 3,
    MaxLevel = 4,
};

class RecipeOffer {
public:
    explicit RecipeOffer(const RecipeInfo* recipeInfo);
    RecipeOffer(const RecipeOffer&) = delete;
    RecipeOffer& operator=(const RecipeOffer&) = delete;
    virtual ~RecipeOffer();

    // Hands the current level's product to the player, shown at the entity; false when the
    // player had no room for it.
    virtual bool collect(const TiledEntity* entity, bool ignoreCapacity);
    // Fatal at the last level.
    virtual void upgrade();

    const RecipeInfo* getRecipeInfo() const { return m_recipeInfo; }
    uint64_t getCurrentLevel() const { return m_currentLevel; }
    void setCurrentLevel(uint64_t level) { m_currentLevel = level; }

    // Null where the level has no such entry.
    const RecipeLevelInfo* getCurrentRecipe(RecipeLevelMode mode) const;
    const RecipeLevelInfo* getCurrentOrFirstRecipe(RecipeLevelMode mode) const;
    const RecipeLevelInfo* getNextRecipe(RecipeLevelMode mode) const;
    const RecipeLevelInfo* getPreviousRecipe(RecipeLevelMode mode) const;
    bool isMaxLevel() const { return m_currentLevel == m_recipeInfo->numLevels(); }
    bool isSpecialActive() const { return m_recipeInfo->isSpecial(); }
    bool hasSpecialRecipes() const { return m_recipeInfo->hasSpecialRecipes(); }
    double getNextResearchTime() const;
    // Only for an offer with a level.
    double getCurrentCraftTime() const;
    std::pair<std::string, std::string> getCurrentItemIds() const;
    bool outputsItem(const std::string& itemId) const;

    void onPlayerLoaded(const PlayerLoaded& note);
    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    // Fatal at level 0.
    const RecipeLevelInfo& requireCurrentRecipe() const;

private:
    Lifetime m_lifetime;
    const RecipeInfo* m_recipeInfo = nullptr;
    uint64_t m_currentLevel = 0;
};

class MaterialRecipeOffer : public RecipeOffer {
public:
    using RecipeOffer::RecipeOffer;
    bool collect(const TiledEntity* entity, bool ignoreCapacity) override;
    // The doober of one collect at the entity: kind 11 for "staminaMat", else 10.
    DooberSpawnInfo craftedDoober(const TiledEntity* entity) const;
};

// Trains goons; its collect is completed with the goon manager.
class GoonRecipeOffer : public RecipeOffer {
public:
    using RecipeOffer::RecipeOffer;
};

class RecipeOfferManager {
public:
    // The local player's manager; fatal without a local game player.
    static RecipeOfferManager& local();

    // Rebuilds the offers from the recipe table, then applies the saved levels and lists. A
    // saved level above a recipe's level count is lowered to it and reported.
    void loadValues(const KestrinMessages::RecipeManager& in);
    void saveValues(KestrinMessages::RecipeManager& out) const;

    // Fatal for an id without an offer.
    const std::shared_ptr<RecipeOffer>& getOffer(const std::string& recipeId) const;
    // Fatal when no offer yields the item.
    RecipeOffer& getOfferForOutput(const std::string& itemId) const;
    std::vector<std::shared_ptr<RecipeOffer>> getOffersForCategories(const std::vector<std::string>& categoryIds) const;
    std::vector<RecipeOffer*> getAllOffers() const;

    RecipeOfferState getResearchState(const RecipeOffer& offer) const;
    RecipeOfferState getResearchState(const std::string& recipeId) const { return getResearchState(*getOffer(recipeId)); }
    RecipeOfferState getCraftState(const RecipeOffer& offer) const;
    RecipeOfferState getCraftState(const std::string& recipeId) const { return getCraftState(*getOffer(recipeId)); }

    void startResearch(const RecipeOffer& offer);
    // After the offer was upgraded to the reached level.
    void completeResearch(const RecipeOffer& offer);
    static std::string researchKey(const std::string& recipeId, uint64_t level);

    // Switches each offer whose special predicate holds to its special set, once per campus
    // (recorded as "PremRecipe" in the local player's campus play log): its running research is
    // rescaled in the campus's research building of the recipe.
    void applySpecialRecipes();
    void applySpecialRecipe(const std::shared_ptr<RecipeOffer>& offer);

    const std::vector<std::string>& researchInProgress() const { return m_researchInProgress; }
    const std::vector<std::string>& researchCompleted() const { return m_researchCompleted; }

private:
    std::map<std::string, std::shared_ptr<RecipeOffer>> m_recipeOfferMap;
    std::vector<std::string> m_researchInProgress;
    std::vector<std::string> m_researchCompleted;
};

}  // namespace Vrn
