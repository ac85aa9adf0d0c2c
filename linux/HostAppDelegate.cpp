#include "HostAppDelegate.h"

#include "HostGame.h"

namespace Vrn::Host {

HostAppDelegate::HostAppDelegate(PlatformSettings::Settings settings)
{
    m_game = std::make_shared<HostGame>(std::move(settings));
}

HostAppDelegate::~HostAppDelegate() = default;

}  // namespace Vrn::Host
