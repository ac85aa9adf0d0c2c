#pragma once
// A configured action: a script action's name with its parameters, held by configuration records
// to run later. Read from a JSON string (the name) or array ([name], [name, parameter] or
// [name, [parameters]]). A plain value.

#include <string>
#include <vector>

class JSONNode;

namespace Vrn {

class JsonMap;

class ConfigAction {
public:
    ConfigAction() = default;
    ConfigAction(std::string name, std::string param);
    ConfigAction(std::string name, std::vector<std::string> params);
    // A string or an array of the forms above; an empty array or one of more than two elements
    // gives the empty action. Other nodes and element types are fatal.
    explicit ConfigAction(const JSONNode& node);

    // The member when it is a string or an array, else a copy of the fallback.
    static ConfigAction read(const JsonMap& map, const std::string& key, const ConfigAction& fallback);

    bool isValid() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }
    const std::vector<std::string>& params() const { return m_params; }

private:
    std::string m_name;
    std::vector<std::string> m_params;
};

}  // namespace Vrn
