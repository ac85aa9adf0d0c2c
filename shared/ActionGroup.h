#pragma once
// A group of character actions: a record of the section "ActionGroup" (keyed by "id") giving the
// group a display name and an icon. Actions name their groups under "actionGroup".

#include <string>

namespace Vrn {

class JsonMap;

class ActionGroup {
public:
    virtual ~ActionGroup() = default;

    // Reads "name" and "icon"; a missing key or one of another type leaves the text empty.
    void initFromJson(const JsonMap& record);

    const std::string& name() const { return m_name; }
    const std::string& icon() const { return m_icon; }

private:
    std::string m_name;
    std::string m_icon;
};

}  // namespace Vrn
