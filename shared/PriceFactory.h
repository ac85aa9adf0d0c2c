#pragma once
// The table of prices: section "Price", keyed by "priceId". Records are built on first request
// and cached until the next reload. One per process.

#include "Price.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class PriceFactory : public ConfigObjectFactory<Price, PriceFactory> {
public:
    static PriceFactory& instance();

    // The configuration load's entry: takes "Price" from the set again (records are dropped).
    static void load() { instance().reload(); }

private:
    PriceFactory() : ConfigObjectFactory("Price", "priceId") {}
};

}  // namespace Vrn
