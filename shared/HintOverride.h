#pragma once
// One configured hint override (a record of the section "HintOverrides"): the request key it
// belongs to, the hint type it applies to (empty: every type), and either a plain hint of its
// own (icon, text, go action) or a redirection to another hint request. Immutable once read,
// except the localised text cached on first use.

#include <cstdint>
#include <limits>
#include <string>

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;

class HintOverride {
public:
    // Reads the keys below; missing or wrong-typed values keep the defaults.
    void initFromJson(const JsonMap& record);

    std::string m_overrideId;          // "overrideId"
    std::string m_type;                // "type"
    std::string m_action;              // "action"
    std::string m_actionParam;         // "actionParam"
    std::string m_enablePredicate;     // "enablePredicate": empty counts as true
    std::string m_icon;                // "icon"
    LocalizedText m_hintText;          // "local:hintText", else "hintText": a token
    std::string m_singleHint;          // "singleHint"
    std::string m_singleHintObjectId;  // "singleHintObjectId"
    int32_t m_priority = std::numeric_limits<int32_t>::max();  // "priority": lower first
};

}  // namespace Vrn
