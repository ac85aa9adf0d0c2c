#pragma once
// Analytics events from the lower layers. The business-event tracker registers itself here at
// start-up; until then events are dropped.

#include <array>
#include <string>
#include <vector>

namespace Vrn {
class JsonMap;
}

namespace Vrn::Tracking {

// Five names, then their five values ("name_1".."name_5", "custom_1".."custom_5").
using EventNames = std::array<std::string, 10>;
inline std::vector<std::string> toList(const EventNames& names) { return {names.begin(), names.end()}; }
// kingdom, phylum, class, order, family, genus.
using Taxonomy = std::array<std::string, 6>;

class EventTracker {
public:
    virtual ~EventTracker() = default;
    // Builds and queues one event; the quantity goes out as "q" when it is not negative.
    // Returns the event's id.
    virtual std::string trackEvent(const std::string& name, const std::string& object, int quantity,
                                   const JsonMap& taxonomy, const JsonMap& names, const JsonMap& extra1,
                                   const JsonMap& extra2) = 0;
    // Sends the queued events at once.
    virtual void sendNow() = 0;
};

// Not owned; null unregisters.
void setTracker(EventTracker* tracker);
EventTracker* tracker();

// {"kingdom", "phylum", "class", "order", "family", "genus"} from the six strings.
JsonMap taxonomyFields(const std::string& kingdom, const std::string& phylum, const std::string& klass,
                       const std::string& order, const std::string& family, const std::string& genus);
// Five names then their five values: "name_1".."name_5" and "custom_1".."custom_5", all ten
// present (missing entries empty).
JsonMap nameFields(const std::vector<std::string>& namesThenValues);
JsonMap taxonomyFields(const Taxonomy& taxonomy);

}  // namespace Vrn::Tracking
