#include "view/AnimModelMapping.h"

#include "common/JsonMap.h"

namespace Vrn {

void AnimModelMapping::initFromJson(const JsonMap& json)
{
    const JsonMap mapping = json.getMap("mapping");
    for (const JSONNode* member : mapping.node()) {
        m_mapping[member->name()] = member->type() == kJSONString ? member->text() : std::string();
    }
    m_name = json.getString("name");
}

const std::string* AnimModelMapping::find(const std::string& key) const
{
    const auto it = m_mapping.find(key);
    return it == m_mapping.end() ? nullptr : &it->second;
}

}  // namespace Vrn
