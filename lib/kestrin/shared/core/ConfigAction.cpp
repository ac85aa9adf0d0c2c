#include "core/ConfigAction.h"

#include <optional>

#include "common/DLog.h"
#include "common/JSONNode.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"
#include "core/ActionPerformer.h"

namespace Vrn {

ConfigAction::ConfigAction(std::string name, std::string param) : m_name(std::move(name)), m_params{std::move(param)}
{
}

ConfigAction::ConfigAction(std::string name, std::vector<std::string> params)
    : m_name(std::move(name)), m_params(std::move(params))
{
}

ConfigAction::ConfigAction(const JSONNode& node)
{
    if (node.type() == kJSONString) {
        m_name = node.text();
        return;
    }
    if (node.type() != kJSONArray) VRN_FAIL("Expected ARRAY or STRING. Received = %u", unsigned(node.type()));
    if (node.size() == 0 || node.size() > 2) return;
    const JSONNode& first = node.childAt(0);
    if (first.type() != kJSONString)
        VRN_FAIL("First element in array must be a string. Received = %u", unsigned(first.type()));
    m_name = first.text();
    if (node.size() == 1) return;
    const JSONNode& second = node.childAt(1);
    if (second.type() == kJSONString) {
        m_params.push_back(second.text());
    } else if (second.type() == kJSONArray) {
        m_params = JsonArray(second).getStrings();
    } else {
        VRN_FAIL("Second element must be a string or array. Received = %u", unsigned(second.type()));
    }
}

const ConfigAction& ConfigAction::empty()
{
    static const ConfigAction action;
    return action;
}

const std::vector<ConfigAction>& ConfigAction::emptyList()
{
    static const std::vector<ConfigAction> list;
    return list;
}

std::string ConfigAction::packedParams() const
{
    return StringUtils::join(m_params, "\x1f");
}

bool ConfigAction::perform(bool hintsAllowed) const
{
    if (m_name.empty()) return false;
    if (hintsAllowed && !m_params.empty()) {
        const auto& firstHint = ActionPerformer::services().performFirstHint;
        if (firstHint) {
            if (const std::optional<bool> done = firstHint(m_name, m_params.front())) return *done;
        }
    }
    return ActionPerformer::performAction(m_name, packedParams());
}

ConfigAction ConfigAction::read(const JsonMap& map, const std::string& key, const ConfigAction& fallback)
{
    JSONNode** slot = map.node().findChild(key);
    if (slot == map.node().end()) return fallback;
    const JSONNodeType type = (*slot)->type();
    if (type != kJSONString && type != kJSONArray) return fallback;
    return ConfigAction(**slot);
}

}  // namespace Vrn
