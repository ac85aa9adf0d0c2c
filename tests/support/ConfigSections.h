#pragma once
// Configuration sections of a test set from JSON text: an object text keyed by record id, or an
// array text of records.

#include <map>
#include <string>

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn::TestSupport {

inline void setSection(const std::string& name, const std::string& json)
{
    auto& set = ConfigurationSet::getInstance();
    const JsonMap object(json);
    if (!object.isEmpty()) set.setSection(name, object.node());
    else set.setSection(name, JsonArray(json).node());
}

inline void setSections(const std::map<std::string, std::string>& sections)
{
    for (const auto& [name, json] : sections) setSection(name, json);
}

}  // namespace Vrn::TestSupport
