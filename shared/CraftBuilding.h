#pragma once
// A building that crafts recipe offers into items. It owns a craft queue (head first) whose head
// counts down while the building stands built, and a ready list of finished offers that a tap
// collects one at a time. The queue holds at most the owned slots (base slots plus bought ones)
// plus the crafter extension's scripted extra. Queueing, extra slots and premium finishes are
// paid through the building's player; a payment that completes late finds the building as it is
// then and never finishes or queues what was not paid for. Saved in its building extension.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Building.h"

namespace Vrn {

class CraftBuildingInfo;
class RecipeOffer;
class ResearchBuilding;
class ViewController;
struct CrafterExt;
struct ZOTrackingInfo;

// Room in the queue, as the craft screen compares it.
enum class CraftQueueRoom : int32_t { HasRoom = 0, NeedsSlot = 3, NeedsFastFinish = 4 };

// The tooltip placement of craft and research buildings: the building's anchor, anchor point
// (0.5, 0), scale 0.75 and its tooltip height alone.
void placeCrafterTooltip(const Building& building, TooltipDetails& details);
// The loot ids of a price and their amounts, each list joined with ":" (analytics fields).
std::pair<std::string, std::string> priceLootTexts(const Price* price);

class CraftBuilding : public Building {
public:
    using OfferList = std::vector<std::shared_ptr<RecipeOffer>>;

    CraftBuilding();
    ~CraftBuilding() override;

    // The building's reading, then the crafter extension; the slots never drop below its base.
    void initFromJson(const JsonMap& json) override;
    // The building record, then extension 402: head time, queue, slots and ready list.
    void saveValues(KestrinMessages::Entity* msg) const override;
    // A loaded craft building cannot be sold; slots below the base load as the base.
    void loadValues(const KestrinMessages::Entity& msg) override;
    // The building's timers; while built, the head runs down and may finish several heads.
    void passTime(double seconds) override;
    // Built: collects the first ready offer, else opens the building; otherwise the building's tap.
    void onSelected(bool selected) override;
    // Built: progress while crafting, else the ready or idle image of the crafter extension.
    void tooltipInfo(TooltipDetails& details, bool flag) override;
    // The building's need plus, per offer of the crafter's categories, a craft price's use
    // (weighted far above any research need) and the next research price.
    int64_t rewardForAction(const std::string& lootId) const override;

    // Queueing and slots
    // Pays the offer's craft price and appends it. Refused without payment when the queue is
    // full or the offer has no level; a payment completing when the queue has filled meanwhile
    // is returned.
    virtual void tryQueueRecipe(const std::shared_ptr<RecipeOffer>& offer,
                                const std::shared_ptr<ViewController>& controller);
    virtual bool canAddSlot() const;
    // Fatal when no slot can be bought.
    virtual void addSlot(const std::shared_ptr<ViewController>& controller);
    virtual bool hasReadyItems() const { return !m_readyList.empty(); }
    // Collects the first offer of the list (fatal when empty) and removes it when handed over.
    virtual bool tryCollect(OfferList& list, bool paid);
    virtual CraftQueueRoom queueRoomState() const;

    // Tracking records of craft starts, fast finishes and finishes of all.
    virtual ZOTrackingInfo buildRecipeRecord(const RecipeOffer& offer) const;
    virtual ZOTrackingInfo buildRecipeRecordShort(const RecipeOffer& offer) const;
    virtual ZOTrackingInfo buildQueueRecord(const OfferList& offers) const;
    virtual ZOTrackingInfo buildQueueRecordShort(const OfferList& offers) const;
    virtual ZOTrackingInfo buildRecipeRecordAlt(const RecipeOffer& offer) const;
    virtual ZOTrackingInfo buildRecipeRecordAltShort(const RecipeOffer& offer) const;

    // Premium finishes: of the head (collected at once), of the whole queue.
    void fastFinishRecipe();
    void fastFinishAllRecipes();

    // Queries
    int32_t queueCapacity() const;
    int32_t numSlots() const { return m_numSlots; }
    int32_t numPurchased() const;
    // The next slot's price; fatal when every slot is bought.
    std::shared_ptr<Price> nextSlotPrice() const;
    double headTimeLeft() const { return m_headTimeLeft; }
    double totalTimeLeft() const;
    int64_t fastFinishAllCost() const;
    // The head's time left over its craft time; 0 for an empty queue.
    double headProgressLeft() const;
    int countQueued(const std::string& recipeId) const;
    int countReady(const std::string& recipeId) const;
    const std::shared_ptr<RecipeOffer>& queuedAt(std::size_t index) const;
    const OfferList& craftQueue() const { return m_craftQueue; }
    const OfferList& readyList() const { return m_readyList; }
    CrafterExt* getCrafterExt() const;
    // The campus's research building of the crafter's "researcherId"; null when none stands.
    ResearchBuilding* getResearcher() const;

    // An offer's level rose: a head keeps the time it has already spent.
    void onRecipeLevelChanged(const RecipeOffer& offer);

private:
    void finishHeadCraft(bool toFront);
    void startCraftingAnimation();
    void releaseCraftingAnimation();
    void onQueuePaid(const std::shared_ptr<RecipeOffer>& offer, const Price& price);
    void onFastFinishPaid(const std::shared_ptr<RecipeOffer>& head, uint64_t headsFinished, const Price& price);
    void onFinishAllPaid(const OfferList& paidFor);
    void onSlotPaid(const Price& price);
    // Gives a payment back to the building's player.
    void refund(const Price& price) const;
    int32_t freePlaces() const;

    CraftBuildingInfo* m_craftInfo = nullptr;
    double m_headTimeLeft = 0.0;
    int32_t m_numSlots = 0;
    OfferList m_craftQueue;
    OfferList m_readyList;
    // Heads finished so far: a late fast-finish payment tells by it whether its head is still running.
    uint64_t m_headsFinished = 0;
};

}  // namespace Vrn
