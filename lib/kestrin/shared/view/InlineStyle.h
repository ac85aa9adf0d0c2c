#pragma once
// A named partial text style applied between inline tags ({name} ... {/}): every attribute is
// optional, plus an optional font-map name. Read from a label's "inline-styles" and from
// "GlobalInlineStyles.json".

#include <cstdint>
#include <optional>
#include <string>

#include "math/Color.h"
#include "math/Vec2.h"

namespace Vrn {

class JsonMap;

struct InlineStyle {
    std::optional<std::string> fontMap;
    std::optional<std::string> font;
    std::optional<int32_t> fontSize;
    std::optional<sg::Color3B> color;
    std::optional<sg::Color3B> shadowColor;
    std::optional<sg::Color3B> strokeColor;
    std::optional<sg::Color3B> gradientTopColor;
    std::optional<sg::Vec2> shadowOffset;  // pixels (scaled by the content scale when read)
    std::optional<float> strokeThickness;  // pixels (scaled likewise)
    std::optional<float> verticalSpacing;
    std::optional<uint8_t> opacity;

    // Reads the keys; a value of another JSON type counts as absent. Uses the content scale, so
    // the caller has it computed on the main thread first.
    static InlineStyle fromJson(const JsonMap& json);
};

}  // namespace Vrn
