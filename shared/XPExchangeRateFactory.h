#pragma once
// The XP exchange rates: how much hero experience one item of a loot gives.
// Section "XPExchangeRate", keyed by "lootId"; every id yields a plain XPExchangeRate (a class name selects nothing),
// created on first request and cached until the next reload. One per process.

#include "XPExchangeRate.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class XPExchangeRateFactory : public ConfigObjectFactory<XPExchangeRate, XPExchangeRateFactory> {
public:
    static XPExchangeRateFactory& instance();

private:
    XPExchangeRateFactory() : ConfigObjectFactory("XPExchangeRate", "lootId") {}
};

}  // namespace Vrn
