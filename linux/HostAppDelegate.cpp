#include "HostAppDelegate.h"

#include "MinimalGame.h"

namespace Vrn::Host {

HostAppDelegate::HostAppDelegate(PlatformSettings::Settings settings)
{
    m_game = std::make_shared<MinimalGame>(std::move(settings));
}

HostAppDelegate::~HostAppDelegate() = default;

MinimalGame& HostAppDelegate::game()
{
    return static_cast<MinimalGame&>(*m_game);
}

}  // namespace Vrn::Host
