#include "biz/BizIntEventTracker.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "common/DLog.h"

namespace Vrn {

BizIntEventTracker& BizIntEventTracker::instance()
{
    static BizIntEventTracker tracker;
    return tracker;
}

void BizIntEventTracker::registerWithFoundation()
{
    Tracking::setTracker(this);
}

void BizIntEventTracker::setSender(Sender sender)
{
    m_sender = std::move(sender);
}

std::string BizIntEventTracker::trackEvent(const std::string& name, const std::string& object, int quantity,
                                           const JsonMap& taxonomy, const JsonMap& names, const JsonMap& extra1,
                                           const JsonMap& extra2)
{
    static boost::uuids::random_generator generator;
    const std::string guid = boost::uuids::to_string(generator());

    JsonMap event;
    event.setString("type", "u");
    event.setString("guid", guid);
    event.setString("event_type", name);
    for (int i = 1; i <= 5; ++i) {
        for (const char* prefix : {"name_", "custom_"}) {
            const std::string key = prefix + std::to_string(i);
            if (names.getType(key) == JsonValueType::String) event.setString(key, names.getString(key));
        }
    }
    event.merge(extra1, false);
    event.setString("object", object);
    if (quantity >= 0) event.setInt("q", quantity);
    event.merge(taxonomy, false);
    event.merge(extra2, false);

    m_queue.pushBack(event);
    return guid;
}

void BizIntEventTracker::sendNow()
{
    if (m_queue.isEmpty()) return;
    if (!m_sender) {
        VRN_LOG_WARN("No sender for %zu queued events", m_queue.getSize());
        return;
    }
    // Events tracked while the sender runs join the queue after the batch.
    JsonArray batch;
    std::swap(batch, m_queue);
    if (m_sender(batch)) return;
    VRN_LOG_WARN("Sending %zu events failed; they stay queued", batch.getSize());
    for (std::size_t i = 0; i < m_queue.getSize(); ++i) batch.pushBack(m_queue.getMap(i));
    m_queue = batch;
}

}  // namespace Vrn
