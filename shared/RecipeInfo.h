#pragma once
// Recipes and their level sets. "RecipeLevel" holds level records grouped into sets by "id" (a
// record's place in its set is its level index); "RecipeInfo" holds one record per recipe with
// its regular set and an optional special set of the same length.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Predicate.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class JsonMap;
class Price;

struct RecipeLevelInfo {
    std::string id;
    std::string itemId;
    std::string nameToken;
    std::string craftImage;
    std::string queueImage;
    std::string playspaceIcon;
    double craftTime = 0.0;
    double researchTime = 0.0;
    int64_t quantityAwarded = 1;
    Predicate lockPredicate = Predicate::alwaysFalse;
    std::string predicateLockedDescriptionToken;
    std::shared_ptr<Price> craftPrice;
    std::shared_ptr<Price> researchPrice;
    uint64_t levelUnlocked = 0;

    // Resolves both prices now: fatal for an empty or unknown price id.
    void readJson(const JsonMap& record);
    // Below "levelUnlocked" by the local player's floored level, else the lock predicate.
    bool isLocked() const;
};

using RecipeLevelSet = std::vector<std::shared_ptr<RecipeLevelInfo>>;

class RecipeLevelTable {
public:
    static RecipeLevelTable& instance();

    // Rebuilds the sets from the optional "RecipeLevel" array; records already held by
    // recipes stay intact.
    void load();
    // Fatal for an id the table does not hold.
    const RecipeLevelSet& levelSet(const std::string& levelSetId) const;

private:
    std::map<std::string, RecipeLevelSet> m_setIdToRecipeLevels;
};

enum class RecipeLevelMode : int32_t {
    BySpecialPredicate = 0,
    Regular = 1,
    Special = 2,
};

class RecipeInfo {
public:
    void readJson(const JsonMap& record);
    void initFromJson(const JsonMap& record) { readJson(record); }

    // Fatal when the index is outside the chosen set.
    const std::shared_ptr<RecipeLevelInfo>& recipeAtLevel(uint64_t level, RecipeLevelMode mode) const;
    uint64_t numLevels() const { return m_regularRecipeSet.size(); }
    bool hasSpecialRecipes() const { return !m_specialRecipeSet.empty(); }
    bool isSpecial() const { return m_specialPredicate.evaluate(); }
    bool isHiddenInCrafter() const { return m_crafterHidePredicate.evaluate(); }
    bool isHiddenInResearcher() const { return m_researcherHidePredicate.evaluate(); }

    const std::string& id() const { return m_id; }
    const std::string& type() const { return m_type; }
    const std::string& category() const { return m_category; }
    const std::string& stickerJson() const { return m_stickerJson; }
    const std::string& unlockJson() const { return m_unlockJson; }
    const std::string& crafterId() const { return m_crafterId; }
    const std::string& researcherId() const { return m_researcherId; }
    const RecipeLevelSet& regularRecipeSet() const { return m_regularRecipeSet; }
    const RecipeLevelSet& specialRecipeSet() const { return m_specialRecipeSet; }

private:
    std::string m_id;
    std::string m_type;
    std::string m_category;
    std::string m_stickerJson;
    std::string m_unlockJson;
    Predicate m_specialPredicate = Predicate::alwaysFalse;
    Predicate m_crafterHidePredicate = Predicate::alwaysFalse;
    Predicate m_researcherHidePredicate = Predicate::alwaysFalse;
    std::string m_crafterId;
    std::string m_researcherId;
    RecipeLevelSet m_regularRecipeSet;
    RecipeLevelSet m_specialRecipeSet;
};

class RecipeInfoFactory : public ConfigObjectFactory<RecipeInfo, RecipeInfoFactory> {
public:
    static RecipeInfoFactory& instance();

private:
    RecipeInfoFactory() : ConfigObjectFactory("RecipeInfo", "id") {}
};

}  // namespace Vrn
