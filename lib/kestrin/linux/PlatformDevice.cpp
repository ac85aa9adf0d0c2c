#include "PlatformDevice.h"

#include "PlatformUtils.h"

namespace Vrn::PlatformUtils {

PlatformDevice& PlatformDevice::getInstance()
{
    static PlatformDevice device;
    return device;
}

bool PlatformDevice::isTablet()
{
    return false;
}

bool PlatformDevice::isInstalled(const std::string&)
{
    return false;
}

JsonMap PlatformDevice::getDeviceInfo(bool refresh)
{
    return PlatformUtils::getDeviceInfo(refresh);
}

std::string PlatformDevice::getMarketName()
{
    return "apple";
}

bool PlatformDevice::isMarket(Market)
{
    return false;
}

bool PlatformDevice::isGameCenterConnected()
{
    return false;
}

bool PlatformDevice::isGameCenterSignedIn()
{
    return false;
}

float PlatformDevice::getAchievementProgress(const std::string&)
{
    return 0.0f;
}

std::string PlatformDevice::getLocalPriceText(const std::string&)
{
    return std::string();
}

}  // namespace Vrn::PlatformUtils
