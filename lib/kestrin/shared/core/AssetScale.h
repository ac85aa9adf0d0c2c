#pragma once
// The asset scale of the screen (1, 2 or 4) for a sizing, as the view layer computes it. The
// view layer registers its source at start-up; until then every scale is 1.

namespace Vrn::AssetScale {

struct Source {
    float (*assetScale)(int sizing) = nullptr;  // sizing 0 full, 1 reduced, 2 exact
    int (*maxAssetScale)() = nullptr;           // the cap the game sets
    void (*reset)() = nullptr;                  // forgets the cached scale
};

void setSource(const Source& source);

// Sizing 2 is always 1.
float get(int sizing);
int maxAssetScale();
void reset();

}  // namespace Vrn::AssetScale
