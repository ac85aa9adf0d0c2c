#pragma once
// This platform's answers to the engine's device questions: a desktop (no tablet idiom), no
// other applications reachable by URL scheme, the device description of PlatformUtils, the
// market name the content expects of the phone build, and neither a game-centre service nor a
// store: no sign-in, no achievement progress, no local prices.

#include "core/DevicePlatform.h"

namespace Vrn::PlatformUtils {

class PlatformDevice final : public DevicePlatform {
public:
    // The process-wide instance, installed by registerEngineServices.
    static PlatformDevice& getInstance();

    bool isTablet() override;
    bool isInstalled(const std::string& urlScheme) override;
    JsonMap getDeviceInfo(bool refresh) override;
    std::string getMarketName() override;
    bool isMarket(Market market) override;
    bool isGameCenterConnected() override;
    bool isGameCenterSignedIn() override;
    float getAchievementProgress(const std::string& achievementId) override;
    std::string getLocalPriceText(const std::string& productKey) override;
};

}  // namespace Vrn::PlatformUtils
