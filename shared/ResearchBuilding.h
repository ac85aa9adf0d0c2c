#pragma once
// The building that researches the next level of recipe offers. A paid research runs on its
// timer while the building stands built, then waits until collected; collecting (or a premium
// fast finish) raises the offer's level, books it with the local player's recipe offers and
// tells the campus's craft buildings. Several offers may run at once. A tap collects the oldest
// waiting result or asks for the research screen. Saved in its building extension. Main thread
// only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Building.h"

namespace Vrn {

class RecipeOffer;
class ResearchBuildingInfo;
class ViewController;

class ResearchBuilding : public Building {
public:
    using OfferPtr = std::shared_ptr<RecipeOffer>;
    // Running research by offer, in recipe-id order (one offer per recipe).
    struct ByRecipeId {
        bool operator()(const OfferPtr& a, const OfferPtr& b) const;
    };
    using RunningMap = std::map<OfferPtr, double, ByRecipeId>;

    ResearchBuilding();
    ~ResearchBuilding() override;

    void initFromJson(const JsonMap& json) override;
    // The building record, then extension 408: waiting, fast-finished and running research.
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;
    // The building's timers; while built, running research counts down and ends into the waiting list.
    void passTime(double seconds) override;
    // Applies the special recipe sets; built: collects the first waiting result, else the ready
    // sound and the research screen; otherwise the building's tap.
    void onSelected(bool selected) override;
    void tooltipInfo(TooltipDetails& details, bool flag) override;
    // "BuildingTapped", then the research screen for this building.
    void playReadySound();

    // Research
    // Pays the next level's research price, then runs it. Fatal for an offer waiting to be
    // collected or whose research state is not available.
    void startResearch(const OfferPtr& offer, const std::shared_ptr<ViewController>& controller);
    // Finishes a running research at once, for premium when it costs any.
    void fastFinishResearch(const OfferPtr& offer);
    // Collects a waiting result: the offer rises one level. Fatal when it does not wait. Taken by
    // value: the caller may pass an entry of the waiting list.
    bool collectResearch(OfferPtr offer);
    // The running research of the recipe keeps its elapsed time under the special set's time.
    void rescaleResearch(const OfferPtr& offer);

    // Queries
    bool isCollectible(const OfferPtr& offer) const;
    bool hasCollectible() const { return !m_collectibleResearch.empty(); }
    double getRemainingTime(const OfferPtr& offer) const;
    double getTotalRemainingTime() const;
    double getRemainingFraction() const;
    const RunningMap& inProgressResearch() const { return m_inProgressResearch; }
    const std::vector<OfferPtr>& collectibleResearch() const { return m_collectibleResearch; }
    const std::set<std::string>& fastFinishedResearch() const { return m_fastFinishedResearch; }

private:
    void onResearchPaid(const OfferPtr& offer, const Price& price);
    void onFastFinishPaid(const OfferPtr& offer, double remaining);
    void finishResearch(const OfferPtr& offer);
    // The offer rises one level, booked with the local player's offers and tracked.
    void raiseLevel(const OfferPtr& offer);
    // The collection note, the campus's craft buildings told, the building changed.
    void announceCollected(const OfferPtr& offer);
    void trackResearch(const char* name, const RecipeOffer& offer, double seconds, bool withSpend) const;

    ResearchBuildingInfo* m_researchInfo = nullptr;
    RunningMap m_inProgressResearch;
    std::vector<OfferPtr> m_collectibleResearch;
    std::set<std::string> m_fastFinishedResearch;
};

}  // namespace Vrn
