#include "model/ShopOfferManager.h"

#include <algorithm>

#include "core/ConfigurationSet.h"

namespace Vrn {

namespace {

std::vector<std::string> stringsOf(const JsonMap& config, const char* key)
{
    std::vector<std::string> list;
    const JsonArray array = config.getArray(key);
    for (std::size_t i = 0; i < array.getSize(); ++i)
        if (array.getType(i) == JsonValueType::String) list.push_back(array.getString(i));
    return list;
}

// The objects of a member that is an object (in key order) or an array (in element order).
std::vector<JsonMap> objectsOf(const JsonMap& holder, const char* key)
{
    std::vector<JsonMap> objects;
    const JsonValueType type = holder.getType(key);
    if (type == JsonValueType::Object) {
        const JsonMap members = holder.getMap(key);
        for (const std::string& name : members.getKeys())
            if (members.getType(name) == JsonValueType::Object) objects.push_back(members.getMap(name));
    } else if (type == JsonValueType::Array) {
        const JsonArray elements = holder.getArray(key);
        for (std::size_t i = 0; i < elements.getSize(); ++i)
            if (elements.getType(i) == JsonValueType::Object) objects.push_back(elements.getMap(i));
    }
    return objects;
}

// The category objects: "ShopCategories", or the shop configuration's "categories".
std::vector<JsonMap> categoryObjects(const JsonMap& shopConfig)
{
    ConfigurationSet& config = ConfigurationSet::getInstance();
    const JsonValueType type = config.getType("ShopCategories");
    const bool filled = (type == JsonValueType::Object && !config.getMap("ShopCategories", true).isEmpty()) ||
                        (type == JsonValueType::Array && !config.getArray("ShopCategories", true).isEmpty());
    return filled ? objectsOf(config, "ShopCategories") : objectsOf(shopConfig, "categories");
}

}  // namespace

// --- Category ------------------------------------------------------------------------------

ShopCategory::ShopCategory(const JsonMap& config, const std::string& categoryId)
    : groups(stringsOf(config, "groups")),
      excludeGroups(stringsOf(config, "excludeGroups")),
      classNames(stringsOf(config, "classNames")),
      icon(config.getString("icon")),
      badge(config.getString("badge")),
      banner(config.getString("banner")),
      titleImage(config.getString("title_image")),
      id(categoryId),
      noOfferText(config.getString("noOfferText")),
      overrideExcluded(config.getIntOr("overrideExcluded", 0) != 0),
      hideBackButton(config.getIntOr("hideBackButton", 0) != 0),
      disabled(config.getBoolOr("disabled", false)),
      separateLocked(config.getBoolOr("separateLocked", true)),
      minLevel(config.getIntOr("minLevel", 0))
{
}

bool ShopCategory::hasClassName(const std::string& name) const
{
    return std::find(classNames.begin(), classNames.end(), name) != classNames.end();
}

bool ShopCategory::sharesGroup(const std::vector<std::string>& offerGroups) const
{
    for (const std::string& group : offerGroups)
        if (std::find(groups.begin(), groups.end(), group) != groups.end()) return true;
    return false;
}

// --- Manager -------------------------------------------------------------------------------

ShopOfferManager::~ShopOfferManager() = default;

void ShopOfferManager::configReady()
{
    offers.clear();
    ConfigurationSet& config = ConfigurationSet::getInstance();
    const JsonArray order = config.takeArray("ShopOrder", true);
    shopConfig = order.getSize() > 0 ? order.getMap(0) : config.getMap("Shop");
    categoriesConfig = categoryObjects(shopConfig);

    categoryOffers.clear();
    categories.clear();
    for (const JsonMap& entry : categoriesConfig)
        categories.push_back(std::make_unique<ShopCategory>(entry, entry.getString("name")));

    categoryOrder.clear();
    for (const std::string& name : stringsOf(shopConfig, "categoryOrder"))
        for (std::size_t i = 0; i < categories.size(); ++i)
            if (categories[i]->id == name) categoryOrder.push_back(int32_t(i));
}

std::vector<ShopOffer*> ShopOfferManager::getOffersForCategory(int32_t index)
{
    if (index < 0 || std::size_t(index) >= categories.size()) return {};
    const ShopCategory* category = categories[std::size_t(index)].get();
    if (categoryOffers[category].empty()) buildCategoryOffers(index);
    return categoryOffers[category];
}

void ShopOfferManager::buildCategoryOffers(int32_t index)
{
    if (index < 0 || std::size_t(index) >= categories.size()) return;
    const ShopCategory& category = *categories[std::size_t(index)];
    std::vector<ShopOffer*> list;
    for (const auto& [id, offer] : offers) {
        if (!offer->passesFilter()) continue;
        if (category.hasClassName(offer->className) || category.sharesGroup(offer->groups))
            list.push_back(offer.get());
    }
    if (category.separateLocked) {
        std::sort(list.begin(), list.end(), [](ShopOffer* a, ShopOffer* b) {
            const bool lockedA = a->isLocked();
            const bool lockedB = b->isLocked();
            if (lockedA != lockedB) return !lockedA;
            return a->sortOrder < b->sortOrder;
        });
    } else {
        std::sort(list.begin(), list.end(), [](ShopOffer* a, ShopOffer* b) { return a->sortOrder < b->sortOrder; });
    }
    categoryOffers[&category] = std::move(list);
}

bool ShopOfferManager::applyPurchase(const std::string& offerId)
{
    auto found = offers.find(offerId);
    if (found == offers.end()) return false;
    found->second->applyPurchase();
    return true;
}

void ShopOfferManager::addOffer(const std::string& offerId, std::unique_ptr<ShopOffer> offer)
{
    // The cached lists must not keep a replaced offer.
    if (offers.count(offerId)) categoryOffers.clear();
    offers[offerId] = std::move(offer);
}

void ShopOfferManager::addNeededFiles(std::set<std::string>& needed)
{
    ConfigurationSet& config = ConfigurationSet::getInstance();
    std::vector<JsonMap> entries = objectsOf(config, "ShopCategories");
    if (entries.empty()) entries = objectsOf(config.getMap("Shop", true), "categories");
    for (const JsonMap& entry : entries) {
        if (entry.getType("icon") == JsonValueType::String) needed.insert(entry.getString("icon"));
        if (entry.getType("badge") == JsonValueType::String) needed.insert(entry.getString("badge"));
    }
}

void ShopOfferManager::addWantedFiles(std::set<std::string>&) {}

}  // namespace Vrn
