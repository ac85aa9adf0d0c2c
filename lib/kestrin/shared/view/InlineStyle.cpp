#include "view/InlineStyle.h"

#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"
#include "view/ScreenScale.h"

namespace Vrn {
namespace {

template <class T>
std::optional<T> read(const JsonMap& json, std::string_view key)
{
    const JsonValueType type = json.getType(key);
    if constexpr (std::is_same_v<T, std::string>) {
        if (type == JsonValueType::String) return json.getString(key);
    } else if constexpr (std::is_same_v<T, sg::Color3B> || std::is_same_v<T, sg::Vec2>) {
        if (type == JsonValueType::Array) return json.getOr<T>(key, T());
    } else {
        if (type == JsonValueType::Integer || type == JsonValueType::Float) return T(json.getDoubleOr(key, 0.0));
    }
    return std::nullopt;
}

}  // namespace

InlineStyle InlineStyle::fromJson(const JsonMap& json)
{
    InlineStyle style;
    style.fontMap = read<std::string>(json, "font-map");
    style.font = read<std::string>(json, "font");
    style.fontSize = read<int32_t>(json, "font-size");
    style.color = read<sg::Color3B>(json, "color");
    style.shadowColor = read<sg::Color3B>(json, "shadow-color");
    style.strokeColor = read<sg::Color3B>(json, "stroke-color");
    style.gradientTopColor = read<sg::Color3B>(json, "gradient-top-color");
    if (!style.gradientTopColor) style.gradientTopColor = style.color;
    const float scale = ScreenScale::getContentScale();
    style.shadowOffset = read<sg::Vec2>(json, "shadow-offset");
    if (style.shadowOffset) *style.shadowOffset = sg::Vec2(style.shadowOffset->x * scale, style.shadowOffset->y * scale);
    style.strokeThickness = read<float>(json, "stroke-thickness");
    if (style.strokeThickness) *style.strokeThickness *= scale;
    style.verticalSpacing = read<float>(json, "vertical-spacing");
    return style;
}

}  // namespace Vrn
