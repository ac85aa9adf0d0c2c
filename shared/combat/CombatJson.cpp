#include "combat/CombatJson.h"

namespace Vrn::Combat::Json {

std::vector<std::string> stringsAt(const JsonMap& json, const char* key)
{
    std::vector<std::string> out;
    if (json.getType(key) != JsonValueType::Array) return out;
    const JsonArray list = json.getArray(key);
    for (std::size_t i = 0; i < list.getSize(); ++i)
        if (list.getType(i) == JsonValueType::String) out.push_back(list.getString(i));
    return out;
}

std::vector<float> numbersAt(const JsonMap& json, const char* key)
{
    std::vector<float> out;
    if (json.getType(key) != JsonValueType::Array) return out;
    const JsonArray list = json.getArray(key);
    for (std::size_t i = 0; i < list.getSize(); ++i)
        if (isNumber(list.getType(i))) out.push_back(static_cast<float>(list.getDoubleOr(i, 0.0)));
    return out;
}

}  // namespace Vrn::Combat::Json
