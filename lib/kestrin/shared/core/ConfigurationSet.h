#pragma once
// The running game's configuration: the top-level members (sections) of every configuration
// document, merged into one JSON object. Sections are read in place or taken (dropped) once.

#include <string>
#include <unordered_set>

#include "common/JsonMap.h"

namespace Vrn {

class ConfigurationSet : public JsonMap {
public:
    // Also makes the set the foundation's configuration lookup.
    static ConfigurationSet& getInstance();

    // Merges a parsed document into the sections.
    void addJson(const JsonMap& document);
    // Adds or replaces one section (an object or an array node) and forgets its drop.
    void setSection(const std::string& name, const JSONNode& section);
    // Forgets the dropped names, then every section.
    void clear();

    // Without optional a missing or empty section is fatal; a dropped one always is.
    JsonMap getMap(const std::string& name, bool optional = false);
    JsonArray getArray(const std::string& name, bool optional = false);
    // As the reads, then a non-empty section is removed and its name recorded as dropped.
    JsonMap takeMap(const std::string& name, bool optional = false);
    JsonArray takeArray(const std::string& name, bool optional = false);

private:
    ConfigurationSet() = default;

    std::unordered_set<std::string> _droppedNames;
};

}  // namespace Vrn
