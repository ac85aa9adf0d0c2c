#include "CraftBuilding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "CraftBuildingInfo.h"
#include "CraftBuildingNotes.h"
#include "CrafterExt.h"
#include "Price.h"
#include "PriceFactory.h"
#include "PriceUtils.h"
#include "RecipeOffer.h"
#include "ResearchBuilding.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "Campus.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/StringUtils.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "deco/TooltipDetails.h"
#include "save/CraftRecord.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

constexpr const char* kCrafterPhylum = "itemCrafter";
// An offer available for crafting wants a loot of its craft price more than any research does.
constexpr int64_t kCraftNeedWeight = 2147483647;

const RecipeLevelInfo& currentLevel(const RecipeOffer& offer)
{
    return *offer.getCurrentOrFirstRecipe(RecipeLevelMode::BySpecialPredicate);
}

std::string wholeSeconds(double seconds)
{
    return std::to_string(static_cast<int64_t>(seconds));
}

std::string nextResearchSeconds(const RecipeOffer& offer)
{
    return wholeSeconds(offer.getNextResearchTime());
}

int countOf(const CraftBuilding::OfferList& offers, const std::string& recipeId)
{
    return static_cast<int>(std::count_if(offers.begin(), offers.end(),
                                          [&](const auto& offer) { return offer->getRecipeInfo()->id() == recipeId; }));
}

Price premiumPrice(const WalletPrice& amounts)
{
    Price price;
    price.getWalletPrice() = amounts;
    return price;
}

}  // namespace

std::pair<std::string, std::string> priceLootTexts(const Price* price)
{
    std::vector<std::string> ids;
    std::vector<std::string> amounts;
    if (price) {
        for (const Price::LootPrice& entry : price->getLootItems()) {
            ids.push_back(entry.lootId);
            amounts.push_back(std::to_string(entry.amount));
        }
    }
    return {StringUtils::join(ids, ":"), StringUtils::join(amounts, ":")};
}

void placeCrafterTooltip(const Building& building, TooltipDetails& details)
{
    details.position = building.tooltipAnchor();
    details.anchor = sg::Vec2(0.5f, 0.0f);
    details.height = static_cast<float>(building.getTooltipHeight());
    details.scale = 0.75f;
}

CraftBuilding::CraftBuilding() = default;

CraftBuilding::~CraftBuilding() = default;

// --- Configuration and save -------------------------------------------------------------------

void CraftBuilding::initFromJson(const JsonMap& json)
{
    Building::initFromJson(json);
    m_craftInfo = dynamic_cast<CraftBuildingInfo*>(getBuildingInfo());
    if (!m_craftInfo || !m_craftInfo->crafterExt)
        VRN_FAIL("Craft building '%s' has no crafter extension", getId().c_str());
    // An upgrade reads its next level here: the slots bought so far stay.
    m_numSlots = std::max(m_numSlots, m_craftInfo->crafterExt->baseSlots);
}

CrafterExt* CraftBuilding::getCrafterExt() const
{
    if (!m_craftInfo) VRN_FAIL("Craft building '%s' is not configured", getId().c_str());
    return m_craftInfo->crafterExt;
}

void CraftBuilding::saveValues(KestrinMessages::Entity* msg) const
{
    Building::saveValues(msg);
    CraftRecord record;
    record.headTimeRemaining = m_headTimeLeft;
    record.slotCount = m_numSlots;
    for (const auto& offer : m_craftQueue) record.queued.push_back(offer->getRecipeInfo()->id());
    for (const auto& offer : m_readyList) record.finished.push_back(offer->getRecipeInfo()->id());
    record.write(*msg);
}

void CraftBuilding::loadValues(const KestrinMessages::Entity& msg)
{
    setCanSell(false);
    Building::loadValues(msg);
    setCanSell(false);
    const CraftRecord record = CraftRecord::read(msg, getCrafterExt()->baseSlots);
    m_numSlots = static_cast<int32_t>(record.slotCount);
    const RecipeOfferManager& offers = player()->recipeOfferManager();
    m_craftQueue.clear();
    m_readyList.clear();
    for (const std::string& id : record.queued) m_craftQueue.push_back(offers.getOffer(id));
    for (const std::string& id : record.finished) m_readyList.push_back(offers.getOffer(id));
    m_headTimeLeft = m_craftQueue.empty() ? 0.0 : record.headTimeRemaining;
    if (!m_craftQueue.empty()) startCraftingAnimation();
}

// --- Time, taps and tooltip -------------------------------------------------------------------

void CraftBuilding::passTime(double seconds)
{
    Building::passTime(seconds);
    if (!isBuilt() || m_craftQueue.empty()) return;
    double elapsed = seconds;
    while (!m_craftQueue.empty() && elapsed >= m_headTimeLeft) {
        elapsed -= m_headTimeLeft;
        finishHeadCraft(false);
    }
    if (!m_craftQueue.empty()) m_headTimeLeft -= elapsed;
}

void CraftBuilding::finishHeadCraft(bool toFront)
{
    if (m_craftQueue.empty()) VRN_FAIL("can't finish empty crafter %s", getId().c_str());
    const std::shared_ptr<RecipeOffer> head = m_craftQueue.front();
    if (toFront) m_readyList.insert(m_readyList.begin(), head);
    else m_readyList.push_back(head);
    m_craftQueue.erase(m_craftQueue.begin());
    ++m_headsFinished;
    if (m_craftQueue.empty()) {
        m_headTimeLeft = 0.0;
        releaseCraftingAnimation();
    } else {
        m_headTimeLeft = m_craftQueue.front()->getCurrentCraftTime();
    }
    markChanged();
    notifyImageChanged();
    nc().post(QueueChangedNote{this});
}

void CraftBuilding::onSelected(bool selected)
{
    if (!isBuilt()) return Building::onSelected(selected);
    if (hasReadyItems()) {
        tryCollect(m_readyList, false);
        return;
    }
    playReadySound();
}

void CraftBuilding::tooltipInfo(TooltipDetails& details, bool flag)
{
    if (flag || isTooltipHidden()) return;
    if (!isBuilt()) return Building::tooltipInfo(details, flag);
    placeCrafterTooltip(*this, details);
    if (!m_craftQueue.empty()) {
        details.kind = 4;
        return;
    }
    const CrafterExt& ext = *getCrafterExt();
    details.kind = 1;
    details.imageName = hasReadyItems() ? ext.readyToCollectTPImg : ext.idleTPImg;
}

void CraftBuilding::startCraftingAnimation()
{
    const std::string& name = getCrafterExt()->craftingAnimationSequence;
    if (!name.empty()) playSequence(name, false);
}

void CraftBuilding::releaseCraftingAnimation()
{
    const std::string& name = getCrafterExt()->craftingAnimationSequence;
    if (!name.empty()) releaseSequence(name, false);
}

// --- Queue ------------------------------------------------------------------------------------

int32_t CraftBuilding::queueCapacity() const
{
    int64_t capacity = m_numSlots;
    const std::string& extra = getCrafterExt()->queueCapacityFunc;
    if (!extra.empty()) {
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateNumber(extra);
        if (result.success && std::isfinite(result.number)) {
            const double limit = std::numeric_limits<int32_t>::max();
            capacity += static_cast<int64_t>(std::clamp(result.number, -limit, limit));
        }
    }
    return static_cast<int32_t>(std::clamp<int64_t>(capacity, 0, std::numeric_limits<int32_t>::max()));
}

int32_t CraftBuilding::freePlaces() const
{
    return queueCapacity() - static_cast<int32_t>(m_craftQueue.size());
}

int32_t CraftBuilding::numPurchased() const
{
    return m_numSlots - getCrafterExt()->baseSlots;
}

bool CraftBuilding::canAddSlot() const
{
    const CrafterExt& ext = *getCrafterExt();
    return m_numSlots < ext.baseSlots + static_cast<int32_t>(ext.m_expansionSlotPrices.size());
}

CraftQueueRoom CraftBuilding::queueRoomState() const
{
    if (static_cast<int64_t>(m_craftQueue.size()) < queueCapacity()) return CraftQueueRoom::HasRoom;
    return canAddSlot() ? CraftQueueRoom::NeedsSlot : CraftQueueRoom::NeedsFastFinish;
}

void CraftBuilding::tryQueueRecipe(const std::shared_ptr<RecipeOffer>& offer,
                                   const std::shared_ptr<ViewController>& controller)
{
    if (!offer) VRN_FAIL("Can't add null recipe to %s", getId().c_str());
    const RecipeLevelInfo* level = offer->getCurrentRecipe(RecipeLevelMode::BySpecialPredicate);
    if (!level) {
        VRN_LOG_ERROR("Recipe %s has no level to craft in %s", offer->getRecipeInfo()->id().c_str(), getId().c_str());
        return;
    }
    if (queueRoomState() != CraftQueueRoom::HasRoom) {
        VRN_LOG_ERROR("Crafter %s has no room for %s", getId().c_str(), offer->getRecipeInfo()->id().c_str());
        return;
    }
    const Price price = level->craftPrice ? *level->craftPrice : Price();
    ZOPlayer* payer = player();
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    payer->attemptBuy(
        &price, "startCrafting", buildRecipeRecordShort(*offer),
        [this, alive, payer, offer, price](bool success) {
            if (!success) return;
            if (alive.expired()) payer->grantPrice(price);
            else onQueuePaid(offer, price);
        },
        controller);
}

void CraftBuilding::onQueuePaid(const std::shared_ptr<RecipeOffer>& offer, const Price& price)
{
    // The payment may complete after a purchase of currency; the queue may have filled meanwhile.
    if (static_cast<int64_t>(m_craftQueue.size()) >= queueCapacity()) {
        VRN_LOG_ERROR("Crafter %s filled up while paying for %s; payment returned", getId().c_str(),
                      offer->getRecipeInfo()->id().c_str());
        refund(price);
        return;
    }
    m_craftQueue.push_back(offer);
    if (m_craftQueue.size() == 1) {
        m_headTimeLeft = offer->getCurrentCraftTime();
        startCraftingAnimation();
    }
    nc().post(QueueChangedNote{this});
    nc().post(RecipeQueuedNote{this, offer.get()});
    ZOTrackingInfo event = buildRecipeRecord(*offer);
    event.m_spend = &player()->lastSpend();
    ZOTracking::instance().trackEvent(event);
    notifyImageChanged();
}

bool CraftBuilding::tryCollect(OfferList& list, bool paid)
{
    if (list.empty()) VRN_FAIL("empty list in tryCollect");
    const std::shared_ptr<RecipeOffer> offer = list.front();
    if (!offer->collect(this, paid)) return false;
    list.erase(list.begin());
    notifyImageChanged();
    return true;
}

void CraftBuilding::refund(const Price& price) const
{
    player()->grantPrice(price);
}

// --- Premium finishes -------------------------------------------------------------------------

void CraftBuilding::fastFinishRecipe()
{
    if (m_craftQueue.empty()) return;
    const Price price = premiumPrice(fastFinishPriceForSeconds(static_cast<float>(m_headTimeLeft)));
    const std::shared_ptr<RecipeOffer> head = m_craftQueue.front();
    const uint64_t headsFinished = m_headsFinished;
    ZOPlayer* payer = player();
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    payer->attemptBuy(
        &price, "fastFinishCrafting", buildRecipeRecordAltShort(*head),
        [this, alive, payer, head, headsFinished, price](bool success) {
            if (!success) return;
            if (alive.expired()) payer->grantPrice(price);
            else onFastFinishPaid(head, headsFinished, price);
        },
        nullptr);
}

void CraftBuilding::onFastFinishPaid(const std::shared_ptr<RecipeOffer>& head, uint64_t headsFinished,
                                     const Price& price)
{
    const bool paid = price.getWalletPrice().getAmount(ZOCurrencies::kPremium) > 0;
    const bool stillRunning = headsFinished == m_headsFinished && !m_craftQueue.empty() && m_craftQueue.front() == head;
    if (!stillRunning) {
        // The paid head finished by itself while the payment waited: hand out that offer from the
        // ready list, or give the payment back when it was collected already.
        const auto ready = std::find(m_readyList.begin(), m_readyList.end(), head);
        if (ready == m_readyList.end()) {
            refund(price);
            return;
        }
        std::rotate(m_readyList.begin(), ready, ready + 1);
    }
    ZOTrackingInfo event = buildRecipeRecordAlt(*head);
    event.m_spend = &player()->lastSpend();
    ZOTracking::instance().trackEvent(event);
    if (stillRunning) {
        finishHeadCraft(true);
        if (m_readyList.front() != head) VRN_FAIL("can't fast finish middle of list");
    }
    tryCollect(m_readyList, paid);
}

void CraftBuilding::fastFinishAllRecipes()
{
    if (m_craftQueue.empty()) return;
    const Price price = premiumPrice(fastFinishPriceForSeconds(static_cast<float>(totalTimeLeft())));
    const OfferList paidFor = m_craftQueue;
    ZOPlayer* payer = ZOPlayer::local();
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    payer->attemptBuy(
        &price, "fastFinishCraftingAll", buildQueueRecordShort(paidFor),
        [this, alive, payer, paidFor, price](bool success) {
            if (!success) return;
            if (alive.expired()) {
                payer->grantPrice(price);
                return;
            }
            ZOTrackingInfo event = buildQueueRecord(paidFor);
            event.m_spend = &payer->lastSpend();
            ZOTracking::instance().trackEvent(event);
            onFinishAllPaid(paidFor);
        },
        nullptr);
}

void CraftBuilding::onFinishAllPaid(const OfferList& paidFor)
{
    // Each offer paid for leaves the queue, or the ready list when it finished by itself while
    // the payment waited; offers queued since then keep crafting.
    const std::shared_ptr<RecipeOffer> headBefore = m_craftQueue.empty() ? nullptr : m_craftQueue.front();
    OfferList collected;
    bool headTaken = false;
    for (const auto& offer : paidFor) {
        if (const auto queued = std::find(m_craftQueue.begin(), m_craftQueue.end(), offer); queued != m_craftQueue.end()) {
            headTaken = headTaken || queued == m_craftQueue.begin();
            m_craftQueue.erase(queued);
        } else if (const auto ready = std::find(m_readyList.begin(), m_readyList.end(), offer); ready != m_readyList.end()) {
            m_readyList.erase(ready);
        } else {
            continue;
        }
        collected.push_back(offer);
    }
    while (!collected.empty()) tryCollect(collected, true);
    if (m_craftQueue.empty()) {
        m_headTimeLeft = 0.0;
        releaseCraftingAnimation();
    } else if (headTaken || m_craftQueue.front() != headBefore) {
        m_headTimeLeft = m_craftQueue.front()->getCurrentCraftTime();
    }
    markChanged();
    notifyImageChanged();
    nc().post(QueueChangedNote{this});
}

// --- Slots ------------------------------------------------------------------------------------

std::shared_ptr<Price> CraftBuilding::nextSlotPrice() const
{
    const std::vector<std::string>& prices = getCrafterExt()->m_expansionSlotPrices;
    const int32_t index = numPurchased();
    if (index < 0 || static_cast<std::size_t>(index) >= prices.size())
        VRN_INVALID_KEY("getCrafterExt()->m_expansionSlotPrices", "numPurchased", std::to_string(index));
    return PriceFactory::instance().getShared(prices[static_cast<std::size_t>(index)]);
}

void CraftBuilding::addSlot(const std::shared_ptr<ViewController>& controller)
{
    if (!canAddSlot()) VRN_FAIL("UI error; can't add slot");
    const std::shared_ptr<Price> price = nextSlotPrice();
    ZOTrackingInfo record;
    record.m_taxonomy[1] = kCrafterPhylum;
    record.m_taxonomy[2] = std::to_string(queueCapacity());
    record.m_taxonomy[3] = std::to_string(freePlaces());
    ZOPlayer* payer = player();
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    payer->attemptBuy(
        price.get(), "buyCraftSlot", record,
        [this, alive, payer, price](bool success) {
            if (!success) return;
            if (alive.expired()) payer->grantPrice(*price);
            else onSlotPaid(*price);
        },
        controller);
}

void CraftBuilding::onSlotPaid(const Price& price)
{
    // A second slot bought while this payment waited may have taken the last one.
    if (!canAddSlot()) {
        refund(price);
        return;
    }
    ++m_numSlots;
    ZOTrackingInfo event;
    event.m_name = "buyCraftSlot";
    event.m_object = "buyCraftSlot";
    event.m_quantity = queueCapacity();
    event.m_taxonomy[0] = kCrafterPhylum;
    event.m_names[5] = std::to_string(freePlaces());
    event.m_spend = &player()->lastSpend();
    ZOTracking::instance().trackEvent(event);
    nc().post(SlotAddedNote{this});
}

// --- Queries ----------------------------------------------------------------------------------

double CraftBuilding::totalTimeLeft() const
{
    double total = m_headTimeLeft;
    for (std::size_t i = 1; i < m_craftQueue.size(); ++i) total += m_craftQueue[i]->getCurrentCraftTime();
    return total;
}

int64_t CraftBuilding::fastFinishAllCost() const
{
    return fastFinishCostForSeconds(static_cast<float>(totalTimeLeft()));
}

double CraftBuilding::headProgressLeft() const
{
    if (m_craftQueue.empty()) return 0.0;
    const double craftTime = m_craftQueue.front()->getCurrentCraftTime();
    return craftTime > 0.0 ? m_headTimeLeft / craftTime : 0.0;
}

int CraftBuilding::countQueued(const std::string& recipeId) const
{
    return countOf(m_craftQueue, recipeId);
}

int CraftBuilding::countReady(const std::string& recipeId) const
{
    return countOf(m_readyList, recipeId);
}

const std::shared_ptr<RecipeOffer>& CraftBuilding::queuedAt(std::size_t index) const
{
    if (index >= m_craftQueue.size()) VRN_INVALID_KEY("m_craftQueue", "index", std::to_string(index));
    return m_craftQueue[index];
}

ResearchBuilding* CraftBuilding::getResearcher() const
{
    // Looked up on each request: the research building may be sold or stored in the meantime.
    const std::string& researcherId = getCrafterExt()->researcherId;
    if (researcherId.empty() || !campus()) return nullptr;
    for (Building* building : campus()->buildingsWithId(researcherId, true))
        if (auto* researcher = dynamic_cast<ResearchBuilding*>(building)) return researcher;
    return nullptr;
}

void CraftBuilding::onRecipeLevelChanged(const RecipeOffer& offer)
{
    if (!isBuilt() || m_craftQueue.empty() || m_craftQueue.front().get() != &offer) return;
    const RecipeLevelInfo* previous = offer.getPreviousRecipe(RecipeLevelMode::BySpecialPredicate);
    const double previousTime = previous ? previous->craftTime : 0.0;
    m_headTimeLeft = offer.getCurrentCraftTime() - (previousTime - m_headTimeLeft);
}

int64_t CraftBuilding::rewardForAction(const std::string& lootId) const
{
    int64_t need = Building::rewardForAction(lootId);
    if (!ZOPlayer::hasLocal()) return need;
    const RecipeOfferManager& offers = RecipeOfferManager::local();
    for (const auto& offer : offers.getOffersForCategories(getCrafterExt()->craftCategory)) {
        if (offers.getCraftState(*offer) == RecipeOfferState::Available) {
            const RecipeLevelInfo* current = offer->getCurrentRecipe(RecipeLevelMode::BySpecialPredicate);
            if (current->craftPrice) need += kCraftNeedWeight * current->craftPrice->amountOf(lootId);
        }
        if (!offer->isMaxLevel()) {
            const RecipeLevelInfo* next = offer->getNextRecipe(RecipeLevelMode::BySpecialPredicate);
            if (next->researchPrice) need += next->researchPrice->amountOf(lootId);
        }
    }
    return need;
}

// --- Tracking records -------------------------------------------------------------------------

ZOTrackingInfo CraftBuilding::buildRecipeRecord(const RecipeOffer& offer) const
{
    const RecipeLevelInfo& level = currentLevel(offer);
    const auto [ids, amounts] = priceLootTexts(level.craftPrice.get());
    ZOTrackingInfo info;
    info.m_name = "craftItemStart";
    info.m_object = level.itemId;
    info.m_taxonomy[0] = kCrafterPhylum;
    info.m_taxonomy[2] = std::to_string(queueCapacity());
    info.m_taxonomy[3] = ids;
    info.m_taxonomy[4] = amounts;
    info.m_taxonomy[5] = offer.getRecipeInfo()->id();
    info.m_names[5] = nextResearchSeconds(offer);
    info.m_names[6] = std::to_string(freePlaces());
    return info;
}

ZOTrackingInfo CraftBuilding::buildRecipeRecordShort(const RecipeOffer& offer) const
{
    ZOTrackingInfo info;
    info.m_object = "craftItemStart";
    info.m_taxonomy[1] = kCrafterPhylum;
    info.m_taxonomy[2] = currentLevel(offer).itemId;
    info.m_taxonomy[3] = offer.getRecipeInfo()->id();
    return info;
}

ZOTrackingInfo CraftBuilding::buildRecipeRecordAlt(const RecipeOffer& offer) const
{
    ZOTrackingInfo info;
    info.m_name = "craftItemInstantFinish";
    info.m_object = currentLevel(offer).itemId;
    info.m_taxonomy[0] = kCrafterPhylum;
    info.m_taxonomy[3] = offer.getRecipeInfo()->id();
    info.m_names[5] = nextResearchSeconds(offer);
    info.m_names[6] = wholeSeconds(m_headTimeLeft);
    return info;
}

ZOTrackingInfo CraftBuilding::buildRecipeRecordAltShort(const RecipeOffer& offer) const
{
    ZOTrackingInfo info = buildRecipeRecordShort(offer);
    info.m_object = "craftItemInstantFinish";
    return info;
}

ZOTrackingInfo CraftBuilding::buildQueueRecord(const OfferList& offers) const
{
    ZOTrackingInfo info = buildQueueRecordShort(offers);
    info.m_name = "craftItemInstantFinishAll";
    info.m_object.clear();
    info.m_taxonomy[0] = kCrafterPhylum;
    info.m_taxonomy[1].clear();
    info.m_names[5] = "0";
    info.m_names[6] = wholeSeconds(m_headTimeLeft);
    return info;
}

ZOTrackingInfo CraftBuilding::buildQueueRecordShort(const OfferList& offers) const
{
    std::vector<std::string> items;
    std::vector<std::string> recipes;
    for (const auto& offer : offers) {
        items.push_back(currentLevel(*offer).itemId);
        recipes.push_back(offer->getRecipeInfo()->id());
    }
    ZOTrackingInfo info;
    info.m_object = "craftItemInstantFinish";
    info.m_taxonomy[1] = kCrafterPhylum;
    info.m_taxonomy[2] = StringUtils::join(items, ":");
    info.m_taxonomy[3] = StringUtils::join(recipes, ":");
    return info;
}

}  // namespace Vrn
