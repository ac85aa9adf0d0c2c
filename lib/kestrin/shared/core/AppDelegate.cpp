#include "core/AppDelegate.h"

#include "common/DLog.h"
#include "core/EngineController.h"
#include "core/GameInterface.h"
#include "platform/linux/GLView.h"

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
    sg::ContextAttributes attributes;
    attributes.redBits = 5;
    attributes.greenBits = 6;
    attributes.blueBits = 5;
    attributes.alphaBits = 0;
    attributes.depthBits = 16;
    attributes.stencilBits = 8;
    sg::GLView::setContextAttributes(attributes);
}

bool AppDelegate::appDelegateHook()
{
    return true;
}

}  // namespace Vrn
