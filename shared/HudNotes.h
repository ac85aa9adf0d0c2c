#pragma once
// Notes the HUD follows (closing its shop drawer, floating events over the campus) and those it
// posts (its layout is ready, and what its taps ask for).

#include <cstdint>
#include <string>
#include <vector>

#include "FloatEventInfo.h"
#include "math/Vec2.h"

namespace Vrn {

// The HUD closes its shop drawer.
struct CloseShopNote {};

// The HUD's layout is loaded and wired (once per layout load).
struct HudControllerLoaded {};
// The HUD's character finder button was tapped.
struct ShowCharacterFinderNote {};
// Asks for the video-ad offers screen: the unclaimed reward transactions (empty for an ordinary
// request) and the source naming the asking widget.
struct ShowVideoAdsModalNote {
    std::vector<int64_t> unclaimed;
    std::string source;
};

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
