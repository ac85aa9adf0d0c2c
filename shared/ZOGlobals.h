#pragma once
// The game's constant values, in the order the engine's globals ask for them: play-space
// measures, four tuning constants, the support page, the scale of 3D models in 2D sprites, the
// other platform build's library path and the privacy page.

#include <string>

#include "core/GameGlobals.h"

namespace Vrn {

class ZOGlobals : public GameGlobals {
public:
    // Play-space measures in world units.
    int tileSize() const { return 200; }
    int heightScale() const { return 200; }
    // Tuning constants the engine reads.
    double frameRate() const { return 60.0; }
    double fadeTime() const { return 0.25; }
    double baseScale() const { return 1.0; }
    int baseOffset() const { return 0; }
    // Pages and paths of the product.
    std::string supportPage() const;
    float modelScale() const { return 1.97f; }
    std::string libraryPath() const;
    std::string privacyPage() const;

    // The engine's view of the same values.
    std::string getDefaultHelpUrl() const override { return supportPage(); }
    int getTileSize() const override { return tileSize(); }
    int getElevationHeight() const override { return heightScale(); }
    float characterScale() const override { return modelScale(); }
};

}  // namespace Vrn
