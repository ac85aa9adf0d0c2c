#pragma once
// The device profile: switches that lower the game's cost on weak devices, matched by model name
// against the configuration sections "LowMemoryDevice" and "DeviceConfig".

#include <climits>
#include <string>
#include <vector>

namespace Vrn {

class DeviceConfig {
public:
    static DeviceConfig& getInstance();

    // The platform's model name ("device_model" of the device information); the platform layer
    // registers it at start-up.
    static void setDeviceModelSource(std::string (*source)());

    DeviceConfig();

    // Completes the profile once the configuration is ready (takes both sections).
    void load();
    bool lowResAssetsEverywhere() const;
    bool lowResPlayspaceAssets() const;

    bool lowMemoryDevice;
    bool useLowColorAssets;
    bool useLowColorLabels;
    bool useLowResPlayspace = false;
    bool limitFrameRate = false;
    bool isLowCPUDevice = false;
    int maxAssetSize;
    std::vector<float> lodThresholds;
    int lodCutoff = INT_MAX;
};

}  // namespace Vrn
