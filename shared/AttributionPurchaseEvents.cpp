#include "AttributionPurchaseEvents.h"

#include "core/ConfigurationSet.h"

namespace Vrn {

AttributionPurchaseEvents& AttributionPurchaseEvents::instance()
{
    static AttributionPurchaseEvents events;
    return events;
}

void AttributionPurchaseEvents::load()
{
    const JsonMap section = ConfigurationSet::getInstance().takeMap("AdjustIAPEvents", true);
    for (const std::string& key : section.getKeys())
        if (section.getType(key) == JsonValueType::Object) m_events[key] = section.getMap(key).getString("eventId");
}

std::string AttributionPurchaseEvents::eventIdFor(const std::string& key) const
{
    const auto it = m_events.find(key);
    return it == m_events.end() ? std::string() : it->second;
}

}  // namespace Vrn
