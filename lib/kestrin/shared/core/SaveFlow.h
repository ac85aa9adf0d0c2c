#pragma once
// Saving the player to the game server, and the rest of going to the background and coming
// back: the pause save with logout, catch-up after a short absence, the light reload of the
// configuration or a restart after a long one. Installs itself into the engine services.

#include <functional>
#include <list>
#include <string>
#include <utility>

#include "common/JsonMap.h"

namespace Vrn {

class EngineController;
struct ServerReply;

class SaveFlow {
public:
    static constexpr double kDefaultMinRestartTime = 600;

    static SaveFlow& getInstance();

    // Fills the engine services' save, pause, resume and reset entries.
    void install();

    // False when nothing was sent (game not loaded, needed files awaited, player not ready).
    bool saveGame(bool withLogout, std::function<void(bool)> completion);
    void onSaveComplete(const ServerReply& reply, const std::function<void(bool)>& completion);
    // A call that travels with the next save; signed ones get the game's rewrite appended.
    void queueServerCall(const JsonArray& call, bool sign);
    std::size_t queuedCallCount() const { return m_queuedCalls.size(); }

    // The save flow's part of pause and resume (the engine controller does the rest).
    void onPause();
    void onResume();
    void onLightReloadResponse(const ServerReply& reply);
    bool hasSpinner() const { return static_cast<bool>(m_spinner); }

    void reset();
    void logoutAndRestart();
    // The platform's memory warning: tracked, rebuildable caches dropped, then announced.
    void onMemoryWarning();
    void clearCaches();

private:
    SaveFlow() = default;
    // Success of the save result of a reply (element 0 of "response"); false for anything but a
    // delivered reply carrying "success" true.
    static bool replySucceeded(const ServerReply& reply, JsonMap& result);
    void afterSuccessfulSave();

    std::list<std::pair<JsonArray, bool>> m_queuedCalls;
    std::function<void()> m_spinner;
};

}  // namespace Vrn
