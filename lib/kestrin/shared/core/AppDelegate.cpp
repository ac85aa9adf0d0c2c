#include "core/AppDelegate.h"

#include "common/DLog.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"

namespace Vrn {

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    m_game.reset();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    if (!m_game) VRN_FAIL("Game interface has not been created! You should be doing this in the ctor!");
    EngineController::getInstance().start(m_game);
    return true;
}

void AppDelegate::onEnterBackground()
{
    EngineController::getInstance().pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    EngineController::getInstance().resume();
}

void AppDelegate::initGLContextAttrs()
{
    if (auto& set = engineServices().setGLContextAttrs) set(5, 6, 5, 0, 16, 8);
}

bool AppDelegate::appDelegateHook()
{
    return true;
}

}  // namespace Vrn
