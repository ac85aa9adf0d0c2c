#include "ZODeployment.h"

#include "common/DLog.h"

namespace Vrn {

namespace {

ZODeployment::Source& source()
{
    static ZODeployment::Source registered;
    return registered;
}

}  // namespace

void ZODeployment::setSource(Source s)
{
    source() = std::move(s);
}

ZODeployment ZODeployment::current()
{
    if (!source()) VRN_FAIL("No deployment settings registered for the game");
    ZODeployment settings = source()();
    for (const std::string* salt : {&settings.requestSaltPrefix, &settings.requestSaltSuffix,
                                    &settings.aliasSaltPrefix, &settings.aliasSaltSuffix})
        if (salt->empty()) VRN_FAIL("The deployment settings lack a salt");
    return settings;
}

}  // namespace Vrn
