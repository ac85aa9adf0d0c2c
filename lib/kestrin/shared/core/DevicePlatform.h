#pragma once
// What the engine and the game ask of the device they run on: the form factor, installed
// applications, the device description, the application market, the game-centre service and
// the store's local prices. The platform layer installs its implementation at start-up; until
// then (and in tests that install none) a default answers as a device without any of these
// services, and says once in the log that no platform was installed.

#include <string>

#include "common/JsonMap.h"

namespace Vrn {

class DevicePlatform {
public:
    virtual ~DevicePlatform() = default;

    // The installed platform, or the default.
    static DevicePlatform& get();
    // Installs the platform (the caller keeps it); null restores the default.
    static void install(DevicePlatform* platform);

    // --- the device ---
    // The device reports the pad user-interface idiom.
    virtual bool isTablet() = 0;
    // The platform can open a URL made of the scheme followed by "://".
    virtual bool isInstalled(const std::string& urlScheme) = 0;
    // The device description ("device_id", "device_model", "os_type", "os_version", "locale",
    // "language", "software_version", "idfa" when known, "timezone_gmt_offset"), built on first use.
    virtual JsonMap getDeviceInfo(bool refresh) = 0;

    // --- the application market ---
    enum class Market { Google, Amazon, KindleFire, Deluxe, Samsung };
    virtual std::string getMarketName() = 0;
    virtual bool isMarket(Market market) = 0;

    // --- the game-centre service ---
    // The local player is connected to the service.
    virtual bool isGameCenterConnected() = 0;
    // A sign-in for the game finished with the player connected.
    virtual bool isGameCenterSignedIn() = 0;
    // The achievement's progress in percent (0 to 100).
    virtual float getAchievementProgress(const std::string& achievementId) = 0;

    // --- the store ---
    // The product's local price written as a currency amount in its price locale; the empty
    // text while the store has no price for it (unknown product, price not delivered, or 0).
    virtual std::string getLocalPriceText(const std::string& productKey) = 0;
};

// The game-centre questions as the engine asks them.
namespace GameCenterUtils {
bool isConnected();
// Signed in for the game and connected.
bool isAvailable();
float getAchievementProgress(const std::string& achievementId);
// The progress equals 100.
bool isAchievementComplete(const std::string& achievementId);
}  // namespace GameCenterUtils

// The store's prices as the engine shows them.
namespace PlatformIap {
// The product's local price, or the game's loading text while the store has none.
std::string getLocalPriceDescription(const std::string& productKey);
}  // namespace PlatformIap

}  // namespace Vrn
