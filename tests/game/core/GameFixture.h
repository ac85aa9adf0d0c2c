#pragma once
// The one game object of the test process, made through the application delegate with test
// deployment settings, as the platform glue makes it at launch.

#include "ZOAppDelegate.h"
#include "ZODeployment.h"
#include "ZOGame.h"

namespace Vrn::TestSupport {

inline ZODeployment testDeployment()
{
    ZODeployment settings;
    settings.apiBaseUrl = "http://127.0.0.1:1/";
    settings.staticAssetHost = "http://127.0.0.1:1/static/";
    settings.requestSaltPrefix = "prefixsalt00000000000000000000000000000001";
    settings.requestSaltSuffix = "suffixsalt00000000000000000000000000000002";
    settings.aliasSaltPrefix = "AliasPrefixAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    settings.aliasSaltSuffix = "AliasSuffixBBBBBBBBBBBBBBBBBBBBBBBBBBBBB";
    return settings;
}

// Made on first use and kept for the process, as the game object is.
inline ZOAppDelegate& testDelegate()
{
    static ZOAppDelegate* delegate = [] {
        ZODeployment::setSource(testDeployment);
        return new ZOAppDelegate();
    }();
    return *delegate;
}

inline ZOGame& testGame()
{
    return testDelegate().game();
}

}  // namespace Vrn::TestSupport
