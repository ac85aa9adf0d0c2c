#pragma once
// The XP exchange classes: which items a class of heroes may convert, and with what bonus.
// Section "XPExchangeClass", keyed by "classId"; every id yields a plain XPExchangeRateClass (a class name selects nothing),
// created on first request and cached until the next reload. One per process.

#include "XPExchangeRateClass.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class XPExchangeClassFactory : public ConfigObjectFactory<XPExchangeRateClass, XPExchangeClassFactory> {
public:
    static XPExchangeClassFactory& instance();

private:
    XPExchangeClassFactory() : ConfigObjectFactory("XPExchangeClass", "classId") {}
};

}  // namespace Vrn
