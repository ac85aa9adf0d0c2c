#pragma once
// The configuration section "AdjustIAPEvents": the event id of the outside attribution service
// for each game key (a purchase, a tutorial or other milestone; "generalRevenue" for revenue).
// A process-wide singleton.

#include <map>
#include <string>

namespace Vrn {

class AttributionPurchaseEvents {
public:
    static AttributionPurchaseEvents& instance();

    // Takes the section (optional). Each object member maps its name to its "eventId"; other
    // members are skipped. Entries of an earlier load stay unless overwritten.
    void load();

    // The event id of the key, or an empty text.
    std::string eventIdFor(const std::string& key) const;

    const std::map<std::string, std::string>& events() const { return m_events; }

private:
    AttributionPurchaseEvents() = default;

    std::map<std::string, std::string> m_events;
};

}  // namespace Vrn
