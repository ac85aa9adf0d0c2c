#pragma once
// Typed reads of combat records: a key holding another JSON type than the one asked counts as
// absent; list reads keep only elements of the asked type.

#include <string>
#include <vector>

#include "common/JsonMap.h"

namespace Vrn::Combat::Json {

inline bool isNumber(JsonValueType type) { return type == JsonValueType::Integer || type == JsonValueType::Float; }

inline std::string stringAt(const JsonMap& json, const char* key, const std::string& fallback = {})
{
    return json.getType(key) == JsonValueType::String ? json.getString(key) : fallback;
}

inline float floatAt(const JsonMap& json, const char* key, float fallback)
{
    return isNumber(json.getType(key)) ? static_cast<float>(json.getDoubleOr(key, fallback)) : fallback;
}

std::vector<std::string> stringsAt(const JsonMap& json, const char* key);
std::vector<float> numbersAt(const JsonMap& json, const char* key);

}  // namespace Vrn::Combat::Json
