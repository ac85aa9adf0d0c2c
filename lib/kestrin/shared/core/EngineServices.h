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

namespace Vrn {

class AchievementProgressManager;
class AnimModelMapper;
class GameInterface;
class GoalProgressManager;
class Player;
class SoundInterface;
class ViewController;
namespace TimedPromo {
class Manager;
}

struct EngineServices {
    // --- platform (lib/kestrin/linux) ---
    std::function<void(const std::string& url)> showWebView;
    // One process-wide callback run when the in-app web view closes; empty clears it.
    std::function<void(std::function<void()> callback)> setWebViewClosedCallback;
    std::function<void()> disableIdleTimer;
    std::function<void()> enableIdleTimer;
    std::function<void()> synchronizeUserDefaults;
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
    std::function<SoundInterface*()> soundInterface;
    // Appends (section, id, message) for each goal whose configuration does not check out.
    std::function<void(std::vector<std::array<std::string, 3>>& errors)> validateGoals;
};

EngineServices& engineServices();

}  // namespace Vrn
