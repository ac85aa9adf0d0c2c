#pragma once
// The campus play area: the play area the game builds for a campus. Screens ask whether the
// current play area is one (the loading screen announces its dismissal only over the campus).
// It keeps the named pan times of the "PanConfig" section (one table for the process) and the
// zoom value it recorded when the last touch ended.

#include <string>

#include "deco/DecoPlayArea.h"

namespace Vrn {

class ZOPlayArea : public DecoPlayArea {
public:
    // An autoreleased campus play area over the space.
    static ZOPlayArea* create(Space* space);

    // Named pan times: "PanConfig" entries by name, each its "panTime" (0.5 when absent).
    // The section is required; the configuration load reads it once.
    static void loadPanConfig();
    // The pan time of the name, or the fallback when the name has no entry.
    static float panTimeFor(const std::string& name, float fallback);

    // The zoom value recorded when a touch ended.
    float currentZoomValue() const { return m_currentZoomValue; }
    void setCurrentZoomValue(float zoom) { m_currentZoomValue = zoom; }

protected:
    explicit ZOPlayArea(Space* space) : DecoPlayArea(space) {}

private:
    float m_currentZoomValue = 0.0f;
};

}  // namespace Vrn
