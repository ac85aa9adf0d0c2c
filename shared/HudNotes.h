#pragma once
// Notes the HUD follows: closing its shop drawer and showing floating events over the campus.

#include <cstdint>
#include <string>

#include "FloatEventInfo.h"
#include "math/Vec2.h"

namespace Vrn {

// The HUD closes its shop drawer.
struct CloseShopNote {};

// The float event of an entity at the tile position: the kind, texts and numbers given (x and y
// as the delay and scale, count as the poster's value), the rest at their defaults.
inline FloatEventInfo floatEventAt(const sg::Vec2& position, const std::string& text, const std::string& icon,
                                   int64_t count, int32_t kind, float x, float y)
{
    FloatEventInfo event;
    event.type = uint32_t(kind);
    event.tilePosition = position;
    event.text = text;
    event.icon = icon;
    event.delay = x;
    event.scale = y;
    event.userValue = uint64_t(count);
    return event;
}

}  // namespace Vrn
