#include "view/ScreenLocationSource.h"

#include "common/DLog.h"

namespace Vrn {

namespace {

ScreenLocationSource*& slot()
{
    static ScreenLocationSource* source = nullptr;
    return source;
}

ScreenLocationSource* sourceOrNote()
{
    static bool logged = false;
    ScreenLocationSource* source = slot();
    if (!source && !logged) VRN_LOG_WARN("No screen location source installed: locations are empty");
    logged = logged || !source;
    return source;
}

}  // namespace

ScreenLocationSource* ScreenLocationSource::installed()
{
    return slot();
}

void ScreenLocationSource::install(ScreenLocationSource* source)
{
    slot() = source;
}

std::string ScreenLocationSource::currentLocation()
{
    ScreenLocationSource* source = sourceOrNote();
    return source ? source->getCurrentLocation() : std::string();
}

std::string ScreenLocationSource::previousLocation()
{
    ScreenLocationSource* source = sourceOrNote();
    return source ? source->getPreviousLocation() : std::string();
}

}  // namespace Vrn
