#include "HintOverride.h"

#include "common/JsonMap.h"

namespace Vrn {

void HintOverride::initFromJson(const JsonMap& record)
{
    m_overrideId = record.getString("overrideId");
    m_type = record.getString("type");
    m_action = record.getString("action");
    m_actionParam = record.getString("actionParam");
    m_enablePredicate = record.getString("enablePredicate");
    m_icon = record.getString("icon");
    // A "local:hintText" token wins; else "hintText" itself is the token.
    const std::string& localToken = record.getString("local:hintText");
    m_hintText.setToken(localToken.empty() ? record.getString("hintText").c_str() : localToken.c_str());
    m_singleHint = record.getString("singleHint");
    m_singleHintObjectId = record.getString("singleHintObjectId");
    m_priority = record.getIntOr("priority", m_priority);
}

}  // namespace Vrn
