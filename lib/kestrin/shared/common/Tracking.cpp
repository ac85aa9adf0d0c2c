#include "common/Tracking.h"

#include "common/JsonMap.h"

namespace Vrn::Tracking {

namespace {
EventTracker* g_tracker = nullptr;
}

void setTracker(EventTracker* tracker)
{
    g_tracker = tracker;
}

EventTracker* tracker()
{
    return g_tracker;
}

JsonMap taxonomyFields(const std::string& kingdom, const std::string& phylum, const std::string& klass,
                       const std::string& order, const std::string& family, const std::string& genus)
{
    JsonMap fields;
    fields.setString("kingdom", kingdom);
    fields.setString("phylum", phylum);
    fields.setString("class", klass);
    fields.setString("order", order);
    fields.setString("family", family);
    fields.setString("genus", genus);
    return fields;
}

JsonMap nameFields(const std::vector<std::string>& namesThenValues)
{
    JsonMap fields;
    const auto at = [&](std::size_t i) { return i < namesThenValues.size() ? namesThenValues[i] : std::string(); };
    for (std::size_t i = 0; i < 5; ++i) fields.setString("name_" + std::to_string(i + 1), at(i));
    for (std::size_t i = 0; i < 5; ++i) fields.setString("custom_" + std::to_string(i + 1), at(i + 5));
    return fields;
}

JsonMap taxonomyFields(const Taxonomy& t)
{
    return taxonomyFields(t[0], t[1], t[2], t[3], t[4], t[5]);
}

}  // namespace Vrn::Tracking
