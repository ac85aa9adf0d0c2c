#pragma once
// The game's shop offers. Least form until the shop comes: the engine's offer table, one for the
// process, with a look-up by id.

#include <string>

#include "model/ShopOfferManager.h"

namespace Vrn {

class ZOShopOfferManager : public ShopOfferManager {
public:
    static ZOShopOfferManager& instance();

    // Null when no offer has the id.
    ShopOffer* findOffer(const std::string& offerId) const;
    void clearOffers() { offers.clear(); }
};

}  // namespace Vrn
