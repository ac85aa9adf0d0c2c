#include "ZOShopOfferManager.h"

namespace Vrn {

ZOShopOfferManager& ZOShopOfferManager::instance()
{
    static ZOShopOfferManager manager;
    return manager;
}

ShopOffer* ZOShopOfferManager::findOffer(const std::string& offerId) const
{
    const auto it = offers.find(offerId);
    return it == offers.end() ? nullptr : it->second.get();
}

}  // namespace Vrn
