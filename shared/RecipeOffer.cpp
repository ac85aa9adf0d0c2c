#include "RecipeOffer.h"

#include <algorithm>

#include "Campus.h"
#include "DooberManager.h"
#include "DooberSpawnInfo.h"
#include "RecipeCategory.h"
#include "ResearchBuilding.h"
#include "Torvik.pb.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOPlayerServices.h"
#include "ZOTracking.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "deco/TiledEntity.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

constexpr const char* kStaminaItemId = "staminaMat";

const RecipeLevelInfo* entryAt(const RecipeInfo& recipe, uint64_t index, RecipeLevelMode mode)
{
    return recipe.recipeAtLevel(index, mode).get();
}

}  // namespace

RecipeOffer::RecipeOffer(const RecipeInfo* recipeInfo) : m_recipeInfo(recipeInfo)
{
    centre().subscribe<PlayerLoaded>(LifetimeCallback<void(const PlayerLoaded&)>(&RecipeOffer::onPlayerLoaded, *this));
}

RecipeOffer::~RecipeOffer()
{
    m_lifetime.release();
    centre().unsubscribe(this);
}

bool RecipeOffer::collect(const TiledEntity*, bool)
{
    return true;
}

void RecipeOffer::upgrade()
{
    if (isMaxLevel()) VRN_FAIL("Cant upgrade recipe that is already at max level");
    ++m_currentLevel;
}

const RecipeLevelInfo* RecipeOffer::getCurrentRecipe(RecipeLevelMode mode) const
{
    return m_currentLevel == 0 ? nullptr : entryAt(*m_recipeInfo, m_currentLevel - 1, mode);
}

const RecipeLevelInfo* RecipeOffer::getCurrentOrFirstRecipe(RecipeLevelMode mode) const
{
    return entryAt(*m_recipeInfo, m_currentLevel == 0 ? 0 : m_currentLevel - 1, mode);
}

const RecipeLevelInfo* RecipeOffer::getNextRecipe(RecipeLevelMode mode) const
{
    return isMaxLevel() ? nullptr : entryAt(*m_recipeInfo, m_currentLevel, mode);
}

const RecipeLevelInfo* RecipeOffer::getPreviousRecipe(RecipeLevelMode mode) const
{
    return m_currentLevel < 2 ? nullptr : entryAt(*m_recipeInfo, m_currentLevel - 2, mode);
}

double RecipeOffer::getNextResearchTime() const
{
    const RecipeLevelInfo* next = getNextRecipe(RecipeLevelMode::BySpecialPredicate);
    return next ? next->researchTime : 0.0;
}

double RecipeOffer::getCurrentCraftTime() const
{
    return requireCurrentRecipe().craftTime;
}

std::pair<std::string, std::string> RecipeOffer::getCurrentItemIds() const
{
    const uint64_t index = m_currentLevel - 1;
    std::pair<std::string, std::string> ids{entryAt(*m_recipeInfo, index, RecipeLevelMode::Regular)->itemId, {}};
    if (hasSpecialRecipes()) ids.second = entryAt(*m_recipeInfo, index, RecipeLevelMode::Special)->itemId;
    return ids;
}

bool RecipeOffer::outputsItem(const std::string& itemId) const
{
    const auto yields = [&](const RecipeLevelSet& set) {
        return std::any_of(set.begin(), set.end(), [&](const auto& level) { return level->itemId == itemId; });
    };
    return yields(m_recipeInfo->regularRecipeSet()) || yields(m_recipeInfo->specialRecipeSet());
}

void RecipeOffer::onPlayerLoaded(const PlayerLoaded&)
{
    if (m_currentLevel != 0 || m_recipeInfo->numLevels() == 0) return;
    if (!entryAt(*m_recipeInfo, 0, RecipeLevelMode::BySpecialPredicate)->isLocked()) m_currentLevel = 1;
}

const RecipeLevelInfo& RecipeOffer::requireCurrentRecipe() const
{
    if (m_currentLevel == 0) VRN_FAIL("Trying to collect a recipe that has no valid current level");
    return *getCurrentRecipe(RecipeLevelMode::BySpecialPredicate);
}

bool MaterialRecipeOffer::collect(const TiledEntity* entity, bool ignoreCapacity)
{
    const RecipeLevelInfo& level = requireCurrentRecipe();
    if (!ZOPlayerServices::requireLocal().addCraftedLoot(level.itemId, level.quantityAwarded, ignoreCapacity))
        return false;
    ZOPlayerServices& player = ZOPlayerServices::requireLocal();
    if (DooberManager* doobers = player.dooberManager(); doobers && entity)
        doobers->spawnDooberNow(craftedDoober(entity));

    ZOTrackingInfo info;
    info.m_name = "craftItemFinish";
    info.m_taxonomy[0] = level.itemId;
    info.m_taxonomy[1] = "itemCrafter";
    info.m_taxonomy[4] = getRecipeInfo()->id();
    info.m_names[5] = std::to_string(int64_t(level.researchTime));
    ZOTracking::instance().trackEvent(info);
    return true;
}

DooberSpawnInfo MaterialRecipeOffer::craftedDoober(const TiledEntity* entity) const
{
    const RecipeLevelInfo& level = requireCurrentRecipe();
    const sg::Vec3 origin = entity ? playSpaceTo3D(entity->getPosition(), 0.0f) : sg::Vec3();
    const FloaterType kind = level.itemId == kStaminaItemId ? FloaterType::Stamina : FloaterType::Inventory;
    return DooberSpawnInfo(entity, DooberSpaceType::Campus, origin, level.quantityAwarded, level.playspaceIcon, kind,
                           level.itemId, DooberSpawnInfo::kDefaultAutocollect, {}, {});
}

RecipeOfferManager& RecipeOfferManager::local()
{
    ZOPlayer* player = ZOPlayer::local();
    if (!player) VRN_FAIL("No local player for the recipe offers");
    return player->recipeOfferManager();
}

void RecipeOfferManager::loadValues(const KestrinMessages::RecipeManager& in)
{
    RecipeInfoFactory& recipes = RecipeInfoFactory::instance();
    for (const std::string& id : recipes.getIds()) {
        const RecipeInfo* recipe = recipes.getConfig(id);
        std::shared_ptr<RecipeOffer> offer;
        if (recipe->type() == "Goon")
            offer = std::make_shared<GoonRecipeOffer>(recipe);
        else if (recipe->type() == "Material")
            offer = std::make_shared<MaterialRecipeOffer>(recipe);
        else
            VRN_FAIL("Invalid type for RecipeOffer");
        m_recipeOfferMap[id] = std::move(offer);
    }
    for (const KestrinMessages::Str_Int64& entry : in.recipe_levels()) {
        const auto found = m_recipeOfferMap.find(entry.key());
        if (found == m_recipeOfferMap.end()) continue;
        RecipeOffer& offer = *found->second;
        const uint64_t levels = offer.getRecipeInfo()->numLevels();
        uint64_t level = entry.value() < 0 ? 0 : uint64_t(entry.value());
        if (level > levels) {
            VRN_LOG_ERROR("Saved level %lld of recipe %s is above its %llu levels; lowered to %llu",
                          (long long)entry.value(), entry.key().c_str(), (unsigned long long)levels,
                          (unsigned long long)levels);
            level = levels;
        }
        offer.setCurrentLevel(level);
    }
    for (const std::string& id : in.researching_recipe_ids()) m_researchInProgress.push_back(id);
    for (const std::string& key : in.collected_research_keys()) m_researchCompleted.push_back(key);
}

void RecipeOfferManager::saveValues(KestrinMessages::RecipeManager& out) const
{
    for (const auto& [id, offer] : m_recipeOfferMap) {
        KestrinMessages::Str_Int64* entry = out.add_recipe_levels();
        entry->set_key(id);
        entry->set_value(int64_t(offer->getCurrentLevel()));
    }
    for (const std::string& id : m_researchInProgress) out.add_researching_recipe_ids(id);
    for (const std::string& key : m_researchCompleted) out.add_collected_research_keys(key);
}

const std::shared_ptr<RecipeOffer>& RecipeOfferManager::getOffer(const std::string& recipeId) const
{
    const auto found = m_recipeOfferMap.find(recipeId);
    if (found == m_recipeOfferMap.end()) VRN_INVALID_KEY("m_recipeOfferMap", "offerId", recipeId);
    return found->second;
}

RecipeOffer& RecipeOfferManager::getOfferForOutput(const std::string& itemId) const
{
    for (const auto& [id, offer] : m_recipeOfferMap)
        if (offer->outputsItem(itemId)) return *offer;
    VRN_FAIL("No recipes output %s", itemId.c_str());
}

std::vector<std::shared_ptr<RecipeOffer>> RecipeOfferManager::getOffersForCategories(
    const std::vector<std::string>& categoryIds) const
{
    std::vector<std::shared_ptr<RecipeOffer>> offers;
    for (const std::string& categoryId : categoryIds)
        for (const std::string& recipeId : RecipeCategoryFactory::instance().getConfig(categoryId)->recipe)
            offers.push_back(getOffer(recipeId));
    return offers;
}

std::vector<RecipeOffer*> RecipeOfferManager::getAllOffers() const
{
    std::vector<RecipeOffer*> offers;
    for (const auto& [id, offer] : m_recipeOfferMap) offers.push_back(offer.get());
    return offers;
}

RecipeOfferState RecipeOfferManager::getResearchState(const RecipeOffer& offer) const
{
    const RecipeLevelInfo* next = offer.getNextRecipe(RecipeLevelMode::BySpecialPredicate);
    if (!next) return RecipeOfferState::MaxLevel;
    if (next->isLocked()) return RecipeOfferState::Locked;
    const std::string& id = offer.getRecipeInfo()->id();
    if (std::find(m_researchInProgress.begin(), m_researchInProgress.end(), id) != m_researchInProgress.end())
        return RecipeOfferState::ResearchInProgress;
    return RecipeOfferState::Available;
}

RecipeOfferState RecipeOfferManager::getCraftState(const RecipeOffer& offer) const
{
    const RecipeLevelInfo* current = offer.getCurrentRecipe(RecipeLevelMode::BySpecialPredicate);
    if (!current) return RecipeOfferState::NoLevel;
    if (current->isLocked()) return RecipeOfferState::Locked;
    return RecipeOfferState::Available;
}

void RecipeOfferManager::startResearch(const RecipeOffer& offer)
{
    const std::string& id = offer.getRecipeInfo()->id();
    if (std::find(m_researchInProgress.begin(), m_researchInProgress.end(), id) != m_researchInProgress.end())
        VRN_FAIL("Research %s is already in progress", id.c_str());
    m_researchInProgress.push_back(id);
}

void RecipeOfferManager::completeResearch(const RecipeOffer& offer)
{
    const std::string& id = offer.getRecipeInfo()->id();
    if (std::find(m_researchInProgress.begin(), m_researchInProgress.end(), id) == m_researchInProgress.end())
        VRN_FAIL("Completing research (%s) that is not in progress", id.c_str());
    m_researchInProgress.erase(std::remove(m_researchInProgress.begin(), m_researchInProgress.end(), id),
                               m_researchInProgress.end());
    const std::string key = researchKey(id, offer.getCurrentLevel());
    if (std::find(m_researchCompleted.begin(), m_researchCompleted.end(), key) != m_researchCompleted.end())
        VRN_FAIL("Completing research (%s) that has already been collected?", key.c_str());
    m_researchCompleted.push_back(key);
}

std::string RecipeOfferManager::researchKey(const std::string& recipeId, uint64_t level)
{
    return recipeId + std::to_string(level);
}

void RecipeOfferManager::applySpecialRecipes()
{
    for (const auto& [id, offer] : m_recipeOfferMap) applySpecialRecipe(offer);
}

void RecipeOfferManager::applySpecialRecipe(const std::shared_ptr<RecipeOffer>& offer)
{
    static const std::string kPlayLogKind = "PremRecipe";
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    Campus* campus = player ? player->currentCampusOrNull() : nullptr;
    if (!campus) return;
    const RecipeInfo& recipe = *offer->getRecipeInfo();
    if (campus->playLog().hasRecord(kPlayLogKind, recipe.id())) return;
    if (!offer->isSpecialActive()) return;
    // The player's goons of the recipe switch to the special item once the player keeps a goon manager.
    const std::vector<Building*> researchers = campus->buildingsWithId(recipe.researcherId(), true);
    if (!researchers.empty())
        if (auto* researcher = dynamic_cast<ResearchBuilding*>(researchers.front())) researcher->rescaleResearch(offer);
    campus->playLog().addRecord(kPlayLogKind, recipe.id());
}

}  // namespace Vrn
