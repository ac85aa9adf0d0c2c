#pragma once
// One entry of "CharAnimMapping" or "CharModelMapping": its name and the names it maps each key
// (a character, skin or model name) to. The game derives its own entry type with further keys.

#include <map>
#include <string>

namespace Vrn {

class JsonMap;

class AnimModelMapping {
public:
    AnimModelMapping() = default;
    AnimModelMapping(const AnimModelMapping&) = default;
    AnimModelMapping& operator=(const AnimModelMapping&) = default;
    virtual ~AnimModelMapping() = default;

    // Reading: "mapping" (a value that is not a string maps its key to ""), then "name".
    virtual void initFromJson(const JsonMap& json);

    // Contents
    const std::string& name() const { return m_name; }
    const std::map<std::string, std::string>& mapping() const { return m_mapping; }
    // The mapped value of the key, or null when the key has none.
    const std::string* find(const std::string& key) const;

protected:
    std::string m_name;
    std::map<std::string, std::string> m_mapping;
};

}  // namespace Vrn
