#pragma once
// The engine's application delegate: the scene engine's application loop hands it the
// platform's lifecycle, and it starts the engine controller with the game interface that the
// game's application object created in its constructor.

#include <memory>

#include "platform/linux/Application.h"

namespace Vrn {

class GameInterface;

class AppDelegate : public sg::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // Starts the engine; raises "Game interface has not been created! You should be doing
    // this in the ctor!" when the game made none.
    virtual bool applicationDidFinishLaunching();
    void onEnterBackground() override;
    virtual void applicationWillEnterForeground();
    // Red 5, green 6, blue 5, alpha 0, depth 16 and stencil 8 bits.
    virtual void initGLContextAttrs();
    virtual bool appDelegateHook();

    // The scene engine's lifecycle, forwarded to the operations above.
    bool onLaunchFinished() override { return applicationDidFinishLaunching(); }
    void onEnterForeground() override { applicationWillEnterForeground(); }
    void prepareContextAttributes() override { initGLContextAttrs(); }

protected:
    std::shared_ptr<GameInterface> m_game;
};

}  // namespace Vrn
