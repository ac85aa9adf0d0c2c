#include "ZOAppDelegate.h"

#include "ZOGame.h"

namespace Vrn {

ZOAppDelegate::ZOAppDelegate()
{
    m_game = std::make_shared<ZOGame>();
}

ZOAppDelegate::~ZOAppDelegate() = default;

void ZOAppDelegate::onEnterBackground()
{
    AppDelegate::onEnterBackground();
}

ZOGame& ZOAppDelegate::game()
{
    return static_cast<ZOGame&>(*m_game);
}

}  // namespace Vrn
