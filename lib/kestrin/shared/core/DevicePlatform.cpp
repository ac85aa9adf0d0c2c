#include "core/DevicePlatform.h"

#include "common/DLog.h"
#include "core/GameInterface.h"

namespace Vrn {

namespace {

// A device without a platform layer: no tablet, nothing installed, no market, no game centre,
// no store prices, an empty description.
class NoDevicePlatform final : public DevicePlatform {
public:
    bool isTablet() override { return noted(false); }
    bool isInstalled(const std::string&) override { return noted(false); }
    JsonMap getDeviceInfo(bool) override { return noted(JsonMap()); }
    std::string getMarketName() override { return noted(std::string()); }
    bool isMarket(Market) override { return noted(false); }
    bool isGameCenterConnected() override { return noted(false); }
    bool isGameCenterSignedIn() override { return noted(false); }
    float getAchievementProgress(const std::string&) override { return noted(0.0f); }
    std::string getLocalPriceText(const std::string&) override { return noted(std::string()); }

private:
    template <class T>
    T noted(T value)
    {
        if (!m_logged) VRN_LOG_WARN("No device platform installed: device questions get neutral answers");
        m_logged = true;
        return value;
    }
    bool m_logged = false;
};

DevicePlatform*& installed()
{
    static DevicePlatform* platform = nullptr;
    return platform;
}

}  // namespace

DevicePlatform& DevicePlatform::get()
{
    static NoDevicePlatform fallback;
    DevicePlatform* platform = installed();
    return platform ? *platform : fallback;
}

void DevicePlatform::install(DevicePlatform* platform)
{
    installed() = platform;
}

namespace GameCenterUtils {

bool isConnected()
{
    return DevicePlatform::get().isGameCenterConnected();
}

bool isAvailable()
{
    DevicePlatform& platform = DevicePlatform::get();
    return platform.isGameCenterSignedIn() && platform.isGameCenterConnected();
}

float getAchievementProgress(const std::string& achievementId)
{
    return DevicePlatform::get().getAchievementProgress(achievementId);
}

bool isAchievementComplete(const std::string& achievementId)
{
    return getAchievementProgress(achievementId) == 100.0f;
}

}  // namespace GameCenterUtils

namespace PlatformIap {

std::string getLocalPriceDescription(const std::string& productKey)
{
    const std::string price = DevicePlatform::get().getLocalPriceText(productKey);
    return price.empty() ? GameInterface::getLoadingPriceText() : price;
}

}  // namespace PlatformIap

}  // namespace Vrn
