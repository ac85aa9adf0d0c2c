#pragma once
// The last-resort error path: the engine's boundaries hand it what they caught. The first error
// stops game time, is logged and tracked, and shows a screen whose only button restarts the
// engine (or the game's own handler); a second error before the restart ends the process.

#include <exception>
#include <functional>
#include <string>

namespace Vrn::Error {

using Handler = std::function<void(const std::string& title, const std::string& message)>;

void showError(const std::string& title, const std::string& message);
void showException(const std::exception& exception, const std::string& title);
// "ENGINE_CONNECT_ERROR_TITLE" with "ENGINE_CONNECT_ERROR".
void showConnectError();
// The same title with the message (or "ENGINE_CONNECT_ERROR" when empty); the tracked event
// also carries the status code and the request type.
void showConnectError(int statusCode, const std::string& requestType, const std::string& message);

// Receives the title and the localised message in place of the engine's error screen.
void setErrorHandler(Handler handler);
// Clears the in-error and last-hope flags (restart, return to the foreground).
void clearReentrancy();

bool isInError();
bool isLastHope();

// The engine pieces the path drives, registered by the higher layers at start-up. An entry left
// empty is skipped.
struct Services {
    // Clears the engine controller's game-loaded flag (game time stops, a pause does not save).
    std::function<void()> stopGameTime;
    // Shows an alert through the game interface's dialog manager; onButton runs on its button.
    std::function<void(const std::string& title, const std::string& text, std::function<void()> onButton, int flag)>
        showAlert;
    // Restarts the engine from login (the engine controller's reset).
    std::function<void()> restartEngine;
    // Adds one to the server API's attempt counter.
    std::function<void()> addServerAttempt;
};
Services& services();

}  // namespace Vrn::Error
