#pragma once
// What the engine core calls in the layers above it (the game model, views, business
// integrations, the platform) and in its own subsystems still to come. Each higher layer fills
// its entries at start-up; an entry left empty is skipped (or answers its stated default).

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"

namespace sg {
class Scene;
}

namespace KestrinMessages {
class Player;
}

namespace Vrn {

class AchievementProgressManager;
class AnimModelMapper;
class GameInterface;
class GoalProgressManager;
class Player;
class SoundManagerInterface;
class ViewController;
namespace TimedPromo {
class Manager;
}

// A reply of the engine's server channel: success only for a delivered reply with status 200
// whose digest matched.
struct ServerReply {
    bool success = false;
    int status = 0;
    std::string body;
};
using ServerReplyCallback = std::function<void(const ServerReply&)>;

struct EngineServices {
    // --- the engine's server channel (the server API) ---
    // Sends the calls, after the ones already queued, in one request; the reply reaches onReply.
    std::function<void(const JsonArray& calls, ServerReplyCallback onReply)> sendServerCalls;
    // The same, blocking until the reply or the time-out.
    std::function<ServerReply(const JsonArray& calls)> sendServerCallsSync;
    std::function<void()> resetServerAttempts;
    // Cancels the requests still awaiting replies (their callbacks never run).
    std::function<void()> cancelServerRequests;
    std::function<void()> renewServerSession;
    // The "login" call (an empty array when nobody is logged in).
    std::function<JsonArray()> loginCall;
    // The alias store forgets the identity.
    std::function<void()> clearIdentity;
    // The in-app purchase manager confirms the transactions kept until a save succeeded.
    std::function<void()> confirmPendingTransactions;
    // The in-app purchase manager learns the current player's level.
    std::function<void()> updateIapPlayerLevel;
    // The analytics tracker stores its queued events at pause and reloads them at resume.
    std::function<void()> storeAnalyticsEvents;
    std::function<void()> reloadAnalyticsEvents;
    // The sound manager: effects and ambient sounds on or off, background music resumes, stored
    // effects unloaded.
    std::function<void(bool enabled)> setSoundEffectsEnabled;
    std::function<void()> resumeMusic;
    std::function<void()> unloadAllSoundEffects;
    // Shows a spinner over the top view controller; the returned action removes it.
    std::function<std::function<void()>()> showSpinner;
    // The names of the loaded configuration documents (the light reload sends them).
    std::function<JsonArray()> configFileNames;
    // Tears down what the higher layers keep for a load (views, caches, downloads, game loading).
    std::function<void()> resetLoad;

    // --- loading steps ---
    // Queues downloads of the named assets at a priority; results reach onFileDownloaded.
    std::function<void(const std::set<std::string>& names, int priority)> requestAssets;
    // The needed and wanted files of the purchase and sound managers.
    std::function<void(std::set<std::string>& needed, std::set<std::string>& wanted)> collectServiceFiles;
    // The device profile reads its sections.
    std::function<void()> loadDeviceConfig;
    // The higher layers' services read the configuration (fonts, view transitions, sound,
    // purchases, analytics, social sign-in, quick-launch items, server modals).
    std::function<void()> servicesConfigReady;
    // The compressed-texture placeholder of a file name resolved (default: unchanged).
    std::function<std::string(const std::string& name)> resolveCompressedName;
    // Before the game layer is built: dialog start-up, held purchase verifications.
    std::function<void()> beforeGameLayer;
    // Start-up completion of the current player (its start-up hook; notification actions allowed).
    std::function<void()> currentPlayerStartupComplete;
    std::function<bool()> currentPlayerAllowsNotificationActions;  // default: true
    std::function<void()> checkAchievements;
    // The game's dialog manager runs its start-up operation.
    std::function<void()> dialogManagerStartup;
    // The alias store's community id.
    std::function<std::string()> communityId;

    // --- platform (lib/kestrin/linux) ---
    std::function<void(const std::string& url)> showWebView;
    // One process-wide callback run when the in-app web view closes; empty clears it.
    std::function<void(std::function<void()> callback)> setWebViewClosedCallback;
    std::function<void()> disableIdleTimer;
    std::function<void()> enableIdleTimer;
    std::function<void()> synchronizeUserDefaults;
    // Removes the application's whole user-default domain.
    std::function<void()> removeUserDefaults;
    std::function<bool(int orientation)> isOrientationSupported;  // default: false
    std::function<void()> registerForRemoteNotifications;
    std::function<void()> cancelAllLocalNotifications;
    std::function<void()> processAsyncResults;
    // Free bytes of the documents' file system, -1 when unknown (default: the device statistics).
    std::function<int64_t()> freeDiskSpace;

    // --- analytics (business integrations) ---
    std::function<void(bool)> setSendImmediately;
    // Sends the pending analytics events (default: the foundation's tracker sends now).
    std::function<void()> flushAnalytics;

    // --- views and screens ---
    std::function<void(sg::Scene*)> setViewLayer;
    std::function<void(bool)> setQueuePaused;
    std::function<void(std::shared_ptr<ViewController>)> pushViewController;
    // Makes the controller the root screen under the stack (the game's HUD).
    std::function<void(std::shared_ptr<ViewController>)> setRootViewController;
    std::function<void(std::shared_ptr<ViewController>)> removeViewController;
    std::function<std::shared_ptr<ViewController>()> topViewController;
    std::function<std::shared_ptr<ViewController>(const std::string& title, const std::string& text,
                                                  std::function<void()> onButton, int flag,
                                                  const std::string& backgroundImage, int layoutOption)>
        createGenericModal;
    // The engine's virtual screen (default: the director's window size) and content scale (1).
    std::function<void(float& width, float& height)> virtualSize;
    std::function<float()> contentScale;
    // The game's dialog manager shows an alert (title, text, button callback, flag).
    std::function<void(const std::string&, const std::string&, std::function<void()>, int)> showAlert;

    // --- the engine's other subsystems ---
    std::function<void()> registerEngineActions;
    std::function<void()> applyMuteSettings;
    std::function<void(GameInterface*)> setIapGame;
    std::function<void()> sendInitRequest;
    std::function<void()> stepDownloads;
    std::function<void()> removeDownloadStepLimit;
    std::function<void()> restoreDownloadStepLimit;
    std::function<void(float dt)> measureFrame;
    std::function<void()> servicesUpdate;
    std::function<bool()> limitFrameRate;     // default: false
    std::function<bool()> useLowColorAssets;  // default: false

    // Sends the save (save flow); false when refused. Default: refused.
    std::function<bool(bool withLogout, std::function<void(bool)> completion)> saveGame;
    // Queues "saveDeviceToken" with the token on the engine's server channel and sends it.
    std::function<void(const std::string& token)> sendDeviceToken;
    // The action performer runs a named action with its argument text.
    std::function<void(const std::string& action, const std::string& param)> performAction;
    // The alias store's server environment ("prod", ...).
    std::function<std::string()> serverEnvironment;

    // The rest of going to the background (pause save, logout) and of coming back.
    std::function<void()> pauseEngine;
    std::function<void()> resumeEngine;
    // Tears the loaded game down and loads again (the save flow's reset).
    std::function<void()> resetEngine;
    // Adds one to the server API's attempt counter.
    std::function<void()> addServerAttempt;

    // --- the player (game model) ---
    // The current player claims a gift by id.
    std::function<void(const std::string& giftId)> claimGift;
    // Pass-time of the current player, its play-time count and its goal progress.
    std::function<void(double dt)> passCurrentPlayerTime;
    // Pass-time of the visited player, when one is shown.
    std::function<void(double dt)> passVisitedPlayerTime;
    std::function<void(const JsonMap& transactionTable)> applyTransactionSummary;
    // The current player writes its state into the save message; false when there is none.
    std::function<bool(KestrinMessages::Player& message)> writeCurrentPlayer;
    // The current player allows saving now and is ready to be saved (default: true).
    std::function<bool()> currentPlayerCanSave;
    // The game load: the created player becomes the current one, then its loaded hook runs.
    std::function<void(std::shared_ptr<Player> player)> setCurrentPlayer;
    std::function<void()> currentPlayerLoaded;
    // Refreshes the current player's goal progress.
    std::function<void()> refreshCurrentPlayerGoals;
    // Passes the time away to the current player's goal progress, then to the player.
    std::function<void(double seconds)> passCurrentPlayerTimeAway;
    // The visited player (empty: none); the frame tick passes time to it while it is set.
    std::function<void(std::shared_ptr<Player> player)> setVisitedPlayer;
    // Releases the current and the visited player (reset).
    std::function<void()> releasePlayers;
    std::function<JsonArray()> walletSummary;
    std::function<void()> registerCurrencyTypes;

    // --- the game interface's default steps ---
    std::function<void()> configStep;
    std::function<void()> playerLoadedStep;
    std::function<void(std::set<std::string>& needed, std::set<std::string>& wanted)> addNeededAndWantedFiles;
    std::function<void(std::set<std::string>& files)> addSecondaryNeededFiles;
    std::function<void()> registerLuaBindings;
    std::function<void()> removeFeaturedModalHooks;
    std::function<void()> checkFeaturedModals;
    std::function<std::shared_ptr<AnimModelMapper>()> createAnimModelMapper;
    std::function<void(AnimModelMapper&)> loadAnimModelMapper;
    std::function<GoalProgressManager*(std::shared_ptr<Player>)> createGoalProgressManager;
    std::function<TimedPromo::Manager*()> createTimedPromoManager;
    std::function<AchievementProgressManager*()> createAchievementProgressManager;
    std::function<SoundManagerInterface*()> soundInterface;
    // Appends (section, id, message) for each goal whose configuration does not check out.
    std::function<void(std::vector<std::array<std::string, 3>>& errors)> validateGoals;
};

EngineServices& engineServices();
// Shows the game's HUD as the root screen; an error is logged when no screen layer registered
// the root slot.
void showRootViewController(std::shared_ptr<ViewController> controller);

}  // namespace Vrn
