// Kept apart from PlatformSettings.cpp, which the stand-in server builds on its own.

#include "PlatformFunctions.h"
#include "PlatformSettings.h"
#include "PlatformTransfers.h"

namespace Vrn::PlatformSettings {

void applyToPlatform(const Settings& settings)
{
    PlatformUtils::setPinnedPublicKeys(settings.pinnedHost, settings.pinnedKeyHashes);
    PlatformUtils::setSupportedOrientations(settings.supportedOrientations);
}

}  // namespace Vrn::PlatformSettings
