#pragma once
// The analytics record of one purchase or action, and the game's tracker that sends it through
// the engine's event tracker. Copies share the attached purchase result.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Vrn {

struct ZOPurchaseResult;

struct ZOTrackingInfo {
    std::string eventName;
    int32_t amount = -1;
    std::string object;
    std::shared_ptr<const ZOPurchaseResult> purchaseResult;
    // Taxonomy
    std::string kingdom;
    std::string phylum;
    std::string klass;
    std::string order;
    std::string family;
    std::string genus;
    // Names and their values
    std::array<std::string, 5> names;
    std::array<std::string, 5> customs;
};

class ZOTracking {
public:
    static ZOTracking& instance();

    // Sends the record as an event; dropped while no event tracker is registered.
    void trackEvent(const ZOTrackingInfo& info);
};

}  // namespace Vrn
