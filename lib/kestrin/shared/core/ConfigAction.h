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

    // Shared defaults: the empty action and the empty list.
    static const ConfigAction& empty();
    static const std::vector<ConfigAction>& emptyList();

    bool isValid() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }
    const std::vector<std::string>& params() const { return m_params; }

    // Runs the action through the registry with its parameters joined by the unit separator;
    // false for the empty action or an unregistered name. With hints allowed and a parameter,
    // the first hint for (name, first parameter) runs instead when there is one.
    bool perform(bool hintsAllowed) const;
    bool performWithHints() const { return perform(true); }
    bool performWithoutHints() const { return perform(false); }
    // The parameters as one argument text.
    std::string packedParams() const;

private:
    std::string m_name;
    std::vector<std::string> m_params;
};

}  // namespace Vrn
