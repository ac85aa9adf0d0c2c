#include "ResearchBuilding.h"

#include <algorithm>
#include <utility>

#include "Campus.h"
#include "CraftBuilding.h"
#include "CrafterExt.h"
#include "DialogNotes.h"
#include "Price.h"
#include "PriceUtils.h"
#include "RecipeOffer.h"
#include "ResearchBuildingInfo.h"
#include "ResearchBuildingNotes.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "deco/TooltipDetails.h"
#include "save/PairFields.h"
#include "save/ResearchRecord.h"
#include "save/SaveChain.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

const std::string& recipeId(const RecipeOffer& offer)
{
    return offer.getRecipeInfo()->id();
}

const char* stateName(RecipeOfferState state)
{
    switch (state) {
    case RecipeOfferState::Available: return "Available";
    case RecipeOfferState::ResearchInProgress: return "ResearchInProgress";
    case RecipeOfferState::NoLevel: return "NoLevel";
    case RecipeOfferState::Locked: return "Locked";
    case RecipeOfferState::MaxLevel: return "MaxLevel";
    }
    return "?";
}

// The purchase record of a research payment.
ZOTrackingInfo purchaseRecord(const char* kingdom, const RecipeOffer& offer)
{
    ZOTrackingInfo record;
    record.m_taxonomy[0] = kingdom;
    record.m_taxonomy[2] = "itemCrafter";
    if (const RecipeLevelInfo* next = offer.getNextRecipe(RecipeLevelMode::BySpecialPredicate))
        record.m_taxonomy[3] = next->itemId;
    record.m_taxonomy[4] = recipeId(offer);
    return record;
}

}  // namespace

bool ResearchBuilding::ByRecipeId::operator()(const OfferPtr& a, const OfferPtr& b) const
{
    return recipeId(*a) < recipeId(*b);
}

ResearchBuilding::ResearchBuilding() = default;

ResearchBuilding::~ResearchBuilding() = default;

void ResearchBuilding::initFromJson(const JsonMap& json)
{
    Building::initFromJson(json);
    m_researchInfo = dynamic_cast<ResearchBuildingInfo*>(getBuildingInfo());
}

// --- Save document ------------------------------------------------------------------------------

void ResearchBuilding::saveValues(KestrinMessages::Entity* msg) const
{
    Building::saveValues(msg);
    ResearchRecord record;
    for (const auto& offer : m_collectibleResearch) record.collectible.push_back(recipeId(*offer));
    record.fastFinished = m_fastFinishedResearch;
    for (const auto& [offer, remaining] : m_inProgressResearch) record.inProgress[recipeId(*offer)] = remaining;
    record.write(*msg);
}

void ResearchBuilding::loadValues(const KestrinMessages::Entity& msg)
{
    Building::loadValues(msg);
    const auto& saved = SaveChain::buildingKind(msg, KestrinMessages::research_building);
    const RecipeOfferManager& offers = player()->recipeOfferManager();
    m_collectibleResearch.clear();
    for (const std::string& id : saved.collectible_recipe_ids()) m_collectibleResearch.push_back(offers.getOffer(id));
    m_fastFinishedResearch = ResearchRecord::read(msg).fastFinished;
    // A recipe saved twice keeps its first remaining time.
    std::map<std::string, double> running;
    PairFields::readFirstWins(saved.in_progress_research(), running);
    m_inProgressResearch.clear();
    for (const auto& [id, remaining] : running) m_inProgressResearch.emplace(offers.getOffer(id), remaining);
    const CrafterExt* ext = m_researchInfo ? m_researchInfo->crafterExt : nullptr;
    if (!m_inProgressResearch.empty() && ext && !ext->craftingAnimationSequence.empty())
        playSequence(ext->craftingAnimationSequence, false);
}

// --- Time, taps and tooltip ---------------------------------------------------------------------

void ResearchBuilding::passTime(double seconds)
{
    Building::passTime(seconds);
    if (!isBuilt() || m_inProgressResearch.empty()) return;
    std::vector<OfferPtr> ended;
    for (auto& [offer, remaining] : m_inProgressResearch) {
        remaining -= seconds;
        if (remaining <= 0.0) ended.push_back(offer);
    }
    for (const OfferPtr& offer : ended) {
        m_inProgressResearch.erase(offer);
        m_collectibleResearch.push_back(offer);
        nc().post(ResearchCompletedNote{this, offer.get()});
    }
    if (!ended.empty()) markChanged();
}

void ResearchBuilding::onSelected(bool selected)
{
    RecipeOfferManager::local().applySpecialRecipes();
    if (!isBuilt()) return Building::onSelected(selected);
    if (m_collectibleResearch.empty()) playReadySound();
    else collectResearch(m_collectibleResearch.front());
}

void ResearchBuilding::playReadySound()
{
    const BuildingInfo* info = getBuildingInfo();
    ZOSoundManager::instance().onEvent("BuildingTapped", getId(), info ? info->m_baseId : getId());
    nc().post(ShowResearchBuildingModalNote{this, std::string()});
}

void ResearchBuilding::tooltipInfo(TooltipDetails& details, bool flag)
{
    if (flag || isTooltipHidden()) return;
    if (!isBuilt()) return Building::tooltipInfo(details, flag);
    placeCrafterTooltip(*this, details);
    if (!m_inProgressResearch.empty()) {
        details.kind = 4;
        return;
    }
    details.kind = 1;
    const CrafterExt* ext = m_researchInfo ? m_researchInfo->crafterExt : nullptr;
    if (ext) details.imageName = hasCollectible() ? ext->readyToCollectTPImg : ext->idleTPImg;
}

// --- Research -----------------------------------------------------------------------------------

void ResearchBuilding::startResearch(const OfferPtr& offer, const std::shared_ptr<ViewController>& controller)
{
    if (!offer) VRN_FAIL("Can't start research on a null recipe in %s", getId().c_str());
    if (isCollectible(offer))
        VRN_FAIL("Can't start research on id = '%s' because it's waiting to be collected.", recipeId(*offer).c_str());
    const RecipeOfferState state = RecipeOfferManager::local().getResearchState(*offer);
    if (state != RecipeOfferState::Available)
        VRN_FAIL("Can't start research for id = '%s', mode = '%s'", recipeId(*offer).c_str(), stateName(state));
    const RecipeLevelInfo* next = offer->getNextRecipe(RecipeLevelMode::BySpecialPredicate);
    const Price price = next->researchPrice ? *next->researchPrice : Price();
    ZOPlayer* payer = player();
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    payer->attemptBuy(
        &price, "startResearch", purchaseRecord("craftItemStart", *offer),
        [this, alive, payer, offer, price](bool success) {
            if (!success) return;
            if (alive.expired()) payer->grantPrice(price);
            else onResearchPaid(offer, price);
        },
        controller);
}

void ResearchBuilding::onResearchPaid(const OfferPtr& offer, const Price& price)
{
    RecipeOfferManager& offers = RecipeOfferManager::local();
    // A second payment for the same research, completing after the first: given back.
    if (m_inProgressResearch.count(offer) || isCollectible(offer) ||
        offers.getResearchState(*offer) != RecipeOfferState::Available) {
        VRN_LOG_ERROR("Research %s already runs; payment returned", recipeId(*offer).c_str());
        player()->grantPrice(price);
        return;
    }
    m_inProgressResearch.emplace(offer, offer->getNextResearchTime());
    offers.startResearch(*offer);
    nc().post(ResearchStartedNote{this, offer.get()});

    ZOTrackingInfo event;
    event.m_name = "upgradeGoonStart";
    event.m_taxonomy[0] = recipeId(*offer);
    event.m_taxonomy[1] = "itemCrafter";
    event.m_taxonomy[2] = getId();
    const RecipeLevelInfo* next = offer->getNextRecipe(RecipeLevelMode::BySpecialPredicate);
    const auto [ids, amounts] = priceLootTexts(next ? next->craftPrice.get() : nullptr);
    event.m_taxonomy[4] = ids;
    event.m_taxonomy[5] = amounts;
    event.m_spend = &player()->lastSpend();
    ZOTracking::instance().trackEvent(event);
    markChanged();
}

bool ResearchBuilding::collectResearch(OfferPtr offer)
{
    if (!isCollectible(offer))
        VRN_FAIL("Recipe = '%s' has either already been collected or is currently not in the collectible list.",
                 recipeId(*offer).c_str());
    m_collectibleResearch.erase(std::remove(m_collectibleResearch.begin(), m_collectibleResearch.end(), offer),
                                m_collectibleResearch.end());
    raiseLevel(offer);
    announceCollected(offer);
    return true;
}

void ResearchBuilding::fastFinishResearch(const OfferPtr& offer)
{
    const RecipeOfferState state = RecipeOfferManager::local().getResearchState(*offer);
    if (state == RecipeOfferState::Available) return;
    if (state != RecipeOfferState::ResearchInProgress)
        VRN_FAIL("'%s' is not currently in progress.", recipeId(*offer).c_str());
    const auto running = m_inProgressResearch.find(offer);
    if (running == m_inProgressResearch.end()) VRN_INVALID_KEY("m_inProgressResearch", "recipe", recipeId(*offer));
    const double remaining = running->second;
    const int64_t amount =
        fastFinishPriceForSeconds(static_cast<float>(remaining)).getAmount(ZOCurrencies::kPremium);
    if (amount <= 0) {
        trackResearch("upgradeGoonInstantFinish", *offer, remaining, false);
        finishResearch(offer);
        return;
    }
    Price price;
    price.getWalletPrice().setAmount(ZOCurrencies::kPremium, amount);
    ZOPlayer* payer = player();
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    payer->attemptBuy(
        &price, "fastFinishResearch", purchaseRecord("craftItemInstantFinish", *offer),
        [this, alive, payer, offer, price, remaining](bool success) {
            if (!success) return;
            if (alive.expired()) {
                payer->grantPrice(price);
                return;
            }
            // The research may have ended (or been collected) while the payment waited.
            if (!m_inProgressResearch.count(offer)) {
                VRN_LOG_ERROR("Research %s ended before its fast finish was paid; payment returned",
                              recipeId(*offer).c_str());
                payer->grantPrice(price);
                return;
            }
            onFastFinishPaid(offer, remaining);
        },
        nullptr);
}

void ResearchBuilding::onFastFinishPaid(const OfferPtr& offer, double remaining)
{
    trackResearch("upgradeGoonInstantFinish", *offer, remaining, true);
    finishResearch(offer);
}

void ResearchBuilding::finishResearch(const OfferPtr& offer)
{
    m_inProgressResearch.erase(offer);
    m_fastFinishedResearch.insert(recipeId(*offer));
    raiseLevel(offer);
    nc().post(ResearchCompletedNote{this, offer.get()});
    announceCollected(offer);
}

void ResearchBuilding::raiseLevel(const OfferPtr& offer)
{
    offer->upgrade();
    RecipeOfferManager::local().completeResearch(*offer);
    trackResearch("upgradeGoonFinish", *offer, 0.0, false);
}

void ResearchBuilding::announceCollected(const OfferPtr& offer)
{
    nc().post(ResearchCollectedNote{this, offer.get()});
    if (campus()) campus()->onRecipeLevelChanged(*offer);
    markChanged();
}

void ResearchBuilding::trackResearch(const char* name, const RecipeOffer& offer, double seconds, bool withSpend) const
{
    ZOTrackingInfo event;
    event.m_name = name;
    event.m_taxonomy[0] = recipeId(offer);
    event.m_taxonomy[1] = "itemCrafter";
    event.m_taxonomy[2] = getId();
    if (seconds > 0.0) event.m_taxonomy[4] = std::to_string(static_cast<int64_t>(seconds));
    if (withSpend) event.m_spend = &player()->lastSpend();
    ZOTracking::instance().trackEvent(event);
}

void ResearchBuilding::rescaleResearch(const OfferPtr& offer)
{
    for (auto& [running, remaining] : m_inProgressResearch) {
        if (recipeId(*running) != recipeId(*offer)) continue;
        const RecipeLevelInfo* special = running->getNextRecipe(RecipeLevelMode::BySpecialPredicate);
        const RecipeLevelInfo* regular = running->getNextRecipe(RecipeLevelMode::Regular);
        if (special && regular) remaining = special->researchTime - (regular->researchTime - remaining);
    }
}

// --- Queries ------------------------------------------------------------------------------------

bool ResearchBuilding::isCollectible(const OfferPtr& offer) const
{
    if (!offer) VRN_FAIL("Can't collect a NULL recipe.");
    return std::find(m_collectibleResearch.begin(), m_collectibleResearch.end(), offer) != m_collectibleResearch.end();
}

double ResearchBuilding::getRemainingTime(const OfferPtr& offer) const
{
    const auto running = m_inProgressResearch.find(offer);
    return running == m_inProgressResearch.end() ? 0.0 : running->second;
}

double ResearchBuilding::getTotalRemainingTime() const
{
    double total = 0.0;
    for (const auto& [offer, remaining] : m_inProgressResearch) total += remaining;
    return total;
}

double ResearchBuilding::getRemainingFraction() const
{
    if (m_inProgressResearch.empty()) return 0.0;
    double total = 0.0;
    for (const auto& [offer, remaining] : m_inProgressResearch) total += offer->getNextResearchTime();
    return total > 0.0 ? getTotalRemainingTime() / total : 0.0;
}

}  // namespace Vrn
