#include "PlatformPush.h"

#include "core/EngineController.h"

namespace Vrn {

PlatformPush& PlatformPush::instance()
{
    static PlatformPush push;
    return push;
}

void PlatformPush::registerForPush(PlatformPushListener* listener)
{
    m_listener = listener;
    m_registered = true;
}

bool PlatformPush::deliverDeviceToken(const std::string& token)
{
    if (!m_listener) return false;
    m_listener->onDeviceToken(token);
    return true;
}

}  // namespace Vrn
