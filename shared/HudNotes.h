#pragma once
// Notes the HUD follows: closing its shop drawer and showing floating events over the campus.

#include <cstdint>
#include <string>

#include "math/Vec2.h"
#include "math/Vec3.h"
#include "model/WalletPrice.h"

namespace Vrn {

class SpaceInterface;

// The HUD closes its shop drawer.
struct CloseShopNote {};

// A floating text and icon at a campus position.
struct ZOFloatEvent {
    int32_t kind = 0;
    sg::Vec2 position;
    sg::Vec3 offset;
    std::string text;
    std::string icon;
    float x = 0.0f;
    float y = 0.0f;
    int64_t count = 0;
    bool flag = false;
    int64_t amount = 0;
    WalletPrice price;
    std::string extra;
};

struct ZOFloatEventNote {
    SpaceInterface* space = nullptr;
    ZOFloatEvent event;
};

// The floating event of an entity at the position: the kind, texts and numbers given, the rest
// at their defaults.
inline ZOFloatEvent floatEventAt(const sg::Vec2& position, const std::string& text, const std::string& icon,
                                 int64_t count, int32_t kind, float x, float y)
{
    ZOFloatEvent event;
    event.kind = kind;
    event.position = position;
    event.text = text;
    event.icon = icon;
    event.x = x;
    event.y = y;
    event.count = count;
    return event;
}

}  // namespace Vrn
