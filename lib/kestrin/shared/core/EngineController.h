#pragma once
// The engine's spine: starts the engine with the game interface (crash-loop guard, director
// set-up, the first scene, the time node), begins the game load, ticks the engine every frame
// and is where the platform's entry points (deep links, push token, notification actions,
// orientation) arrive. One per process.

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "core/LoadingDispatcher.h"
#include "core/StepTimer.h"

namespace KestrinMessages {
class Player;
}

namespace Vrn {

class GameInterface;
class Player;
class ScaledScene;
class TimeNode;

// Receives the platform's push token.
class PlatformPushListener {
public:
    virtual void onDeviceToken(const std::string& token) = 0;

protected:
    ~PlatformPushListener() = default;
};

// The outcome of a download queued by the loading steps.
struct FileDownloadResult {
    std::string assetId;   // the asset id the download was queued for
    std::string fileName;  // the file it produced
    std::string url;
    int32_t error = 0;     // 0 for success; 4 for an HTTP status error
    uint16_t httpStatus = 0;
    std::string message;
    std::string detail;
};

class EngineController : public PlatformPushListener {
public:
    static constexpr int kMaxFailedRuns = 3;
    static constexpr const char* kFailedRunsKey = "numFailedRuns";
    static constexpr const char* kHelpUrlKey = "helpURL";

    // The step timers, in this order.
    enum Step { DownloadNeededFiles, DownloadSecondaryNeededFiles, DownloadWantedFiles, LoadPlayer, LightLoad,
                InitGameLayer, InitSingletons, LoadPlayspaceAssets, Interactive, StepCount };

    static EngineController& getInstance();

    ~EngineController();
    EngineController(const EngineController&) = delete;
    EngineController& operator=(const EngineController&) = delete;

    void start(std::shared_ptr<GameInterface> game);
    void connect();
    void setupDirector();
    void tick(float dt);
    bool hasGameInterface() const { return m_game != nullptr; }
    const std::shared_ptr<GameInterface>& getGame() const { return m_game; }
    bool isFirstRun() const;

    // The crash-loop guard; true when the help page was opened instead of starting.
    bool checkFailedRuns();
    void resetFailedRuns();
    void createFirstScene();
    void onHelpPageClosed();

    bool handleOpenUrl(const std::string& url);
    void handleGift(const JsonMap& payload);
    void performNotificationAction(const std::string& action, const std::string& param);
    void setPendingNotificationAction(const std::string& action, const std::string& param);
    void onDeviceToken(const std::string& token) override;
    void registerForPushNotifications();
    void onOrientationChanged(int orientation);
    void checkDeviceFull();
    void applyCrashReportConfig();

    int64_t getCurrentTime() const;
    bool hasServerTime() const;
    // Takes the "Server" section's "UtcTimeStamp" once per load.
    void readServerTime();
    // The game load: builds the player from the save and catches up on the time away.
    void onGameLoaded(KestrinMessages::Player& message, double secondsAway, const JsonMap& gameState,
                      const JsonMap& transactionSummary);
    // True when a mandatory upgrade was started and loading must stop.
    bool checkForceUpgrade();
    // Shows that player's campus (a visited friend), or the own one when empty.
    void showRemotePlayer(std::shared_ptr<Player> player);
    const std::shared_ptr<Player>& visitedPlayer() const { return m_visitedPlayer; }
    // Stops a step timer and reports "loadingStepComplete" for it.
    void completeStep(Step step);

    // The loading steps between the parsed configuration and start-up completion.
    void configReady();
    void downloadNeededWantedFiles();
    void onFileDownloaded(const FileDownloadResult& result);
    void onNeededFileDownloaded(const FileDownloadResult& result);
    void onWantedFileDownloaded(const FileDownloadResult& result);
    void checkMissingNeededFiles();
    void tryStartupComplete();
    void onStartupComplete();
    // The failed needed downloads of this load, by URL; reset empties it.
    static std::map<std::string, FileDownloadResult>& failedNeededDownloads();
    const std::shared_ptr<Player>& currentPlayer() const { return m_currentPlayer; }
    bool isStartupComplete() const { return m_startupComplete; }
    const std::set<std::string>& wantedFiles() const { return m_wantedFiles; }
    int32_t wantedRemaining() const { return m_wantedRemaining; }
    // Forgets the per-load state of the loading steps (the reset).
    void resetLoadState();
    bool isGameLoaded() const { return m_playerIsLoaded; }
    // Set by the game load; cleared by reset and the error path.
    void setPlayerLoaded(bool loaded) { m_playerIsLoaded = loaded; }
    bool areNeededFilesDownloaded() const { return m_neededFiles.empty(); }
    // Asynchronous save through the save flow; false when it was refused.
    bool saveGame(bool withLogout, std::function<void(bool)> completion);
    bool lastSaveSucceeded() const { return m_lastSaveSucceeded; }
    void setLastSaveSucceeded(bool succeeded) { m_lastSaveSucceeded = succeeded; }

    // The save-game object that scripts read through the foundation.
    // Background and foreground: a pause clears the failed-run counter and slows the director;
    // the save flow adds the rest through the engine services.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    int64_t pauseTime() const { return m_pauseTime; }

    JsonMap& getSaveGameData() { return m_saveGameData; }
    JsonMap& saveGameJson() { return m_saveGameData; }
    LoadingDispatcher& getLoadingDispatcher() { return m_loadingDispatcher; }
    ScaledScene* getScene() const { return m_scene; }
    TimeNode* getTimeNode() const { return m_timeNode; }
    StepTimer& stepTimer(Step step) { return m_stepTimers[step]; }
    const std::list<JsonMap>& pendingGifts() const { return m_pendingGifts; }
    std::pair<std::string, std::string> pendingAction() const { return {m_pendingAction, m_pendingActionParam}; }
    int64_t startTime() const { return m_startTime; }
    int64_t connectTime() const { return m_connectTime; }
    std::set<std::string>& neededFiles() { return m_neededFiles; }

    // Sets the crash reports' "loading_state".
    static void setLoadingState(int state);

    const Lifetime& lifetime() const { return m_lifetime; }

    // Forgets the game, the scene and every per-run value (tests).
    void resetForTesting();

private:
    EngineController();
    void startImpl(const std::shared_ptr<GameInterface>& game);

    Lifetime m_lifetime;
    TimeNode* m_timeNode = nullptr;
    ScaledScene* m_scene = nullptr;
    std::shared_ptr<GameInterface> m_game;
    int64_t m_startTime = 0;
    bool m_playerIsLoaded = false;
    LoadingDispatcher m_loadingDispatcher;
    JsonMap m_saveGameData;
    std::list<std::pair<JsonArray, bool>> m_queuedCalls;
    std::set<std::string> m_neededFiles;
    std::set<std::string> m_allNeededFiles;
    std::set<std::string> m_wantedFiles;
    std::set<std::string> m_jsonDependencyWhitelist;
    bool m_secondaryStarted = false;
    bool m_singletonsInitialised = false;
    int32_t m_wantedRemaining = 0;
    int64_t m_pauseTime = 0;
    bool m_paused = false;
    bool m_lastSaveSucceeded = false;
    int64_t m_connectTime = 0;
    std::list<JsonMap> m_pendingGifts;
    std::string m_pendingAction;
    std::string m_pendingActionParam;
    std::array<StepTimer, StepCount> m_stepTimers;
    bool m_deviceFullShown = false;
    bool m_minRequiredBytesRead = false;
    bool m_startupComplete = false;
    std::shared_ptr<Player> m_currentPlayer;
    std::shared_ptr<Player> m_visitedPlayer;
    int64_t m_minRequiredBytes = -1;
};

}  // namespace Vrn
