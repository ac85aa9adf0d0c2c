#pragma once
// The deployment's identity of the game: bundle id, display name, server, asset and
// configuration hosts, social ids, URL scheme, web pages, and the request-checksum and
// alias-hash salts. They are settings of the run, never part of the source: the platform glue
// registers where they come from before the game object is made. Salts are never logged.

#include <functional>
#include <string>

namespace Vrn {

struct ZODeployment {
    std::string bundleIdentifier = "com.kestrin.zelborns1";
    std::string displayName = "Zelborns  ";
    std::string apiBaseUrl;
    std::string staticAssetHost;
    std::string configHost;
    std::string socialAppId = "0000000000000000";
    std::string customUrlScheme = "kestrinzelborns://";
    std::string giftLandingPage = "https://www.kestrin-games.example/gift";
    // Request checksum salts (41 lower-case letters and digits) and alias hash salts (40 letters).
    std::string requestSaltPrefix;
    std::string requestSaltSuffix;
    std::string aliasSaltPrefix;
    std::string aliasSaltSuffix;

    using Source = std::function<ZODeployment()>;
    // The platform glue's source of the run's settings.
    static void setSource(Source source);
    // The registered source's settings; raises "No deployment settings registered for the game"
    // when the platform registered none, or when a salt is empty.
    static ZODeployment current();
};

}  // namespace Vrn
