#pragma once
// The shop's categories and offers: reads the shop and category configuration and hands out,
// per category, the visible offers in display order. The game creates the offers.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "model/ShopOffer.h"

namespace Vrn {

// One tab or section of the shop; selects offers by class name or group.
class ShopCategory {
public:
    ShopCategory(const JsonMap& config, const std::string& id);
    virtual ~ShopCategory() = default;

    bool hasClassName(const std::string& name) const;
    bool sharesGroup(const std::vector<std::string>& offerGroups) const;

    std::vector<std::string> groups;
    std::vector<std::string> excludeGroups;
    std::vector<std::string> classNames;
    std::string icon;
    std::string badge;
    std::string banner;
    std::string titleImage;
    std::string id;
    std::string noOfferText;
    bool overrideExcluded = false;
    bool hideBackButton = false;
    bool disabled = false;
    bool separateLocked = true;
    int32_t minLevel = 0;
};

class ShopOfferManager {
public:
    ShopOfferManager() = default;
    ShopOfferManager(const ShopOfferManager&) = delete;
    ShopOfferManager& operator=(const ShopOfferManager&) = delete;

    virtual ~ShopOfferManager();
    virtual void configReady();
    // The category's visible offers in display order; empty for an index out of range.
    virtual std::vector<ShopOffer*> getOffersForCategory(int32_t index);
    virtual void buildCategoryOffers(int32_t index);

    // False when no offer has the id.
    bool applyPurchase(const std::string& offerId);

    // The icons and badges of the categories.
    static void addNeededFiles(std::set<std::string>& needed);
    static void addWantedFiles(std::set<std::string>& wanted);

    const std::vector<int32_t>& getCategoryOrder() const { return categoryOrder; }
    const std::vector<std::unique_ptr<ShopCategory>>& getCategories() const { return categories; }
    const JsonMap& getShopConfig() const { return shopConfig; }
    // Takes ownership; replaces an offer of the same id.
    void addOffer(const std::string& offerId, std::unique_ptr<ShopOffer> offer);

protected:
    JsonMap shopConfig;
    std::vector<JsonMap> categoriesConfig;  // the category objects, in configuration order
    std::vector<int32_t> categoryOrder;
    std::vector<std::unique_ptr<ShopCategory>> categories;
    std::map<std::string, std::unique_ptr<ShopOffer>> offers;
    std::map<const ShopCategory*, std::vector<ShopOffer*>> categoryOffers;
};

}  // namespace Vrn
