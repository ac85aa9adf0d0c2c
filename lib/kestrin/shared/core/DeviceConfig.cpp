#include "core/DeviceConfig.h"

#include "core/AssetScale.h"
#include "core/ConfigurationSet.h"
#include "core/ImageManager.h"

namespace Vrn {
namespace {
std::string (*g_deviceModel)() = nullptr;
}

void DeviceConfig::setDeviceModelSource(std::string (*source)())
{
    g_deviceModel = source;
}

DeviceConfig& DeviceConfig::getInstance()
{
    static DeviceConfig instance;
    return instance;
}

DeviceConfig::DeviceConfig()
    : lowMemoryDevice(getSupportedCompressionFormats().empty()),
      useLowColorAssets(lowMemoryDevice),
      useLowColorLabels(lowMemoryDevice),
      maxAssetSize(AssetScale::maxAssetScale())
{
}

void DeviceConfig::load()
{
    if (getSupportedCompressionFormats().empty()) lowMemoryDevice = true;
    const std::string model = g_deviceModel ? g_deviceModel() : std::string();
    auto& set = ConfigurationSet::getInstance();
    const JsonArray devices = set.takeArray("LowMemoryDevice", true);
    for (std::size_t i = 0; i < devices.getSize(); ++i) {
        if (devices.getType(i) != JsonValueType::Object) continue;
        const JsonMap device = devices.getMap(i);
        if (device.getString("deviceModel") != model) continue;
        const JsonMap entry = set.takeMap("DeviceConfig", true).getMap(device.getString("deviceConfigId"));
        if (!entry.isEmpty()) {
            lowMemoryDevice = entry.getBoolOr("lowMemoryDevice", lowMemoryDevice);
            useLowColorAssets = entry.getBoolOr("useLowColorAssets", lowMemoryDevice);
            useLowColorLabels = entry.getBoolOr("useLowColorLabels", lowMemoryDevice);
            useLowResPlayspace = entry.getBoolOr("useLowResPlayspace", lowMemoryDevice);
            limitFrameRate = entry.getBoolOr("limitFrameRate", lowMemoryDevice);
            isLowCPUDevice = entry.getBoolOr("isLowCPUDevice", false);
            maxAssetSize = entry.getIntOr("maxAssetSize", maxAssetSize);
            lodThresholds = entry.getFloatList("lodThresholds");
            lodCutoff = entry.getIntOr("lodCutoff", INT_MAX);
        }
        break;
    }
    AssetScale::reset();
}

bool DeviceConfig::lowResAssetsEverywhere() const
{
    return maxAssetSize < AssetScale::maxAssetScale();
}

bool DeviceConfig::lowResPlayspaceAssets() const
{
    return useLowResPlayspace && maxAssetSize >= AssetScale::maxAssetScale();
}

}  // namespace Vrn
