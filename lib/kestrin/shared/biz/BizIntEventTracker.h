#pragma once
// The business-event tracker: builds analytics events, queues them and hands them to the sender
// in batches. Registers itself as the foundation's event tracker.

#include <functional>
#include <string>

#include "common/JsonMap.h"
#include "common/Tracking.h"

namespace Vrn {

class BizIntEventTracker : public Tracking::EventTracker {
public:
    // Delivers a batch of events; true when they were accepted (they leave the queue).
    using Sender = std::function<bool(const JsonArray& events)>;

    static BizIntEventTracker& instance();

    // Makes this tracker the one the foundation's events go to.
    void registerWithFoundation();
    void setSender(Sender sender);

    // Base fields ("type" "u", "guid", "event_type" = name), the names' fields, the first further
    // object, "object", "q" when the quantity is not negative, then the taxonomy and the second
    // further object merged over it. Queues the event and returns its guid.
    std::string trackEvent(const std::string& name, const std::string& object, int quantity,
                           const JsonMap& taxonomy, const JsonMap& names, const JsonMap& extra1,
                           const JsonMap& extra2) override;
    // Hands every queued event to the sender; they stay queued when there is none or it refuses.
    void sendNow() override;

    const JsonArray& queued() const { return m_queue; }
    void clear() { m_queue = JsonArray(); }

private:
    BizIntEventTracker() = default;

    JsonArray m_queue;
    Sender m_sender;
};

}  // namespace Vrn
