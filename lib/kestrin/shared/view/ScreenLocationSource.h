#pragma once
// Where the player is among the screens: the layout name of the screen on top and of the one
// before it, as the ad manager of the business layer follows the screen stack. The business
// layer installs its manager at start-up; without one both locations are empty (logged once).

#include <string>

namespace Vrn {

class ScreenLocationSource {
public:
    virtual ~ScreenLocationSource() = default;

    // The installed source, or null.
    static ScreenLocationSource* installed();
    // Installs the source (the caller keeps it); null removes it.
    static void install(ScreenLocationSource* source);

    // The locations; the empty text before the first change of screens.
    virtual std::string getCurrentLocation() = 0;
    virtual std::string getPreviousLocation() = 0;

    // The installed source's locations, empty without one.
    static std::string currentLocation();
    static std::string previousLocation();
};

}  // namespace Vrn
