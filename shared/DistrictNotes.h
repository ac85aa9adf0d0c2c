#pragma once
// Notes about the campus's districts.

namespace Vrn {

class District;

// A district was unlocked (cleared).
struct DistrictClearedNote {
    District* district = nullptr;
};

// A district's glow changes to the value (0: off).
struct GlowDistrictNote {
    District* district = nullptr;
    float value = 0.0f;
};

// The fog over a cleared district is gone: the play area clears the fog channels whose district
// number is the district's "unlockOrder".
struct FogClearedNote {
    District* district = nullptr;
};

}  // namespace Vrn
