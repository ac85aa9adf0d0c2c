#include "ZOGlobals.h"

namespace Vrn {

std::string ZOGlobals::supportPage() const
{
    return "https://support.kestrin-games.example/hc/en-us/categories/troubleshooting";
}

std::string ZOGlobals::libraryPath() const
{
    return "lib/arm64-v8a/libkestrin1.so";
}

std::string ZOGlobals::privacyPage() const
{
    return "https://kestrin-games.example/privacy-en";
}

}  // namespace Vrn
