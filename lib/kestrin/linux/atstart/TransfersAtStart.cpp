// Linked as an object into programs that run the engine without the host program (the test
// programs): registers this platform's HTTP transfers before main.

#include "PlatformTransfers.h"

namespace {
const bool kTransfersRegistered = [] {
    Vrn::PlatformUtils::registerTransfers();
    return true;
}();
}  // namespace
