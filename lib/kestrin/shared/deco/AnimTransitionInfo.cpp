#include "deco/AnimTransitionInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

int AnimTransitionInfo::typeFromText(const std::string& text)
{
    if (text == "anywhere") return Anywhere;
    if (text == "end") return AtEnd;
    return Immediate;
}

void AnimTransitionInfo::initFromJson(const JsonMap& record)
{
    if (record.getType("id") == JsonValueType::String) id = record.getString("id");
    transitionTime = record.getFloatOr("transitionTime", transitionTime);
    if (record.getType("type") != JsonValueType::Null) type = typeFromText(record.getString("type"));
}

}  // namespace Vrn
