#pragma once
// The ad manager: for now it follows the screens, keeping the name of the screen on top (the
// current location) and of the one before (the previous location) for placements and the
// engine's script functions. Made on first use; it then answers as the screen-location source.

#include <string>

#include "common/Lifetime.h"
#include "view/ScreenLocationSource.h"

namespace Vrn {

class AdManager final : public ScreenLocationSource, public Lifetime {
public:
    static AdManager& instance();

    // The locations; the empty text before the first change of screens.
    std::string getCurrentLocation() override { return m_currentLocation; }
    std::string getPreviousLocation() override { return m_previousLocation; }

private:
    AdManager();
    // At every change of the screen stack.
    void onViewChanged();

    std::string m_currentLocation;
    std::string m_previousLocation;
};

}  // namespace Vrn
