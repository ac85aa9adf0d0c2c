#pragma once
// The process-wide set of named configuration sections, each a JSON object or array. A
// section handed out with take is dropped: any later read of it is a fatal error.

#include <map>
#include <set>
#include <string>

#include "common/JSONNode.h"

namespace Vrn {

class JsonMap;
class JsonArray;

class ConfigurationSet {
public:
    // Also makes the set the foundation's configuration lookup.
    static ConfigurationSet& getInstance();

    // Adds or replaces a section (an object or an array node).
    void setSection(const std::string& name, const JSONNode& section);
    // Forgets every section and every drop.
    void clear();

    JsonMap getMap(const std::string& name, bool optional);
    JsonArray getArray(const std::string& name, bool optional);
    JsonMap takeMap(const std::string& name, bool optional);
    JsonArray takeArray(const std::string& name, bool optional);

private:
    ConfigurationSet() = default;
    // The non-empty section of that type, or null; asserts when it was dropped before.
    const JSONNode* find(const std::string& name, JSONNodeType type, const char* droppedFormat) const;
    void drop(const std::string& name);

    std::map<std::string, JSONNode> m_sections;
    std::set<std::string> m_dropped;
};

}  // namespace Vrn
