// The engine controller's game load, upgrade check and server time.
#include <exception>

#include "Player.pb.h"
#include "common/Asio.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/UrlTemplate.h"
#include "common/Version.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"
#include "core/RunInfo.h"
#include "core/ScaledScene.h"
#include "core/ServerClock.h"

namespace Vrn {
namespace {

std::string localized(const char* token)
{
    return LocalDataManager::getInstance().localize(token);
}

}  // namespace

void EngineController::readServerTime()
{
    if (ServerClock::serverTimeReadAt() != 0) return;
    const JsonMap server = ConfigurationSet::getInstance().getMap("Server", true);
    ServerClock::setServerTime(server.getInt64Or("UtcTimeStamp", 0));
}

void EngineController::onGameLoaded(KestrinMessages::Player& message, double secondsAway, const JsonMap& gameState,
                                    const JsonMap& transactionSummary)
{
    if (m_playerIsLoaded) return;
    if (!m_game)
        VRN_FAIL("EngineController::onGameLoaded - GameInterface not set, did you forget to call setGameInterface?");
    auto& services = engineServices();
    setLoadingState(2);
    m_stepTimers[LoadPlayer].start();
    m_loadingDispatcher.loadingUpdateProgressString(localized("ENGINE_LOADING_PLAYER"));
    m_game->readSaveVersion(gameState);
    m_game->migrateSave(message);
    m_currentPlayer = m_game->createPlayerFromSave(message, false);
    if (services.setCurrentPlayer) services.setCurrentPlayer(m_currentPlayer);
    setLoadingState(3);
    if (services.currentPlayerLoaded) services.currentPlayerLoaded();
    setLoadingState(4);
    if (services.applyTransactionSummary) services.applyTransactionSummary(transactionSummary);
    m_loadingDispatcher.loadingPlayerLoaded();
    if (checkForceUpgrade()) return;

    const int64_t now = ServerClock::wallNow();
    const double away = static_cast<double>(m_startTime >= 1 ? now - m_startTime : 0) + secondsAway;
    m_startTime = 0;
    RunInfo::updateDaysRunConsecutively(away);
    if (m_game->wantsPlayerRefreshOnLoad() && services.refreshCurrentPlayerGoals) services.refreshCurrentPlayerGoals();
    if (services.passCurrentPlayerTimeAway) services.passCurrentPlayerTimeAway(away);
    if (services.updateIapPlayerLevel) services.updateIapPlayerLevel();
    m_playerIsLoaded = true;
    m_game->setLocalPlayer(m_currentPlayer);
    m_game->onLocalPlayerReady();
    m_game->onResumedAfter(away);
    completeStep(LoadPlayer);
    m_loadingDispatcher.loadingUpdateProgressString(localized("ENGINE_LOADING_FILES"));
    Asio::postToMainThread([this] {
        m_loadingDispatcher.loadingUpdateProgressString(localized("ENGINE_LOADING_CUSTOM"));
        if (m_game) m_game->runWhenReady([this] { tryStartupComplete(); });
    });
}

bool EngineController::checkForceUpgrade()
{
    const JsonMap device = UrlTemplate::clientSources().deviceInfo ? UrlTemplate::clientSources().deviceInfo()
                                                                    : JsonMap();
    const std::string& osType = device.getString("os_type");
    const std::string& softwareVersion = device.getString("software_version");
    const bool hasPlayer = m_currentPlayer != nullptr;
    const JsonArray entries = ConfigurationSet::getInstance().getArray("Upgrade", true);
    JsonMap entry;
    bool chosen = false;
    for (std::size_t i = 0; i < entries.getSize() && !chosen; ++i) {
        if (entries.getType(i) != JsonValueType::Object) continue;
        const JsonMap candidate = entries.getMap(i);
        if (candidate.getString("platform") != osType) continue;
        if (candidate.getString("shouldUpgradePredicate").empty() == hasPlayer) continue;
        entry = candidate;
        chosen = true;
    }
    if (!chosen) return false;
    const std::string& predicate = entry.getString("shouldUpgradePredicate");
    if (!predicate.empty()) {
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(predicate);
        if (result.success && !result.boolean) return false;
    }
    const Version installed(softwareVersion);
    const std::string& minimum = entry.getString("minimum-version");
    if (!minimum.empty() && Version::compare(installed, Version(minimum)) < 0) {
        m_game->forceUpgrade(true);
        return true;
    }
    const std::string& offered = entry.getString("version");
    if (!offered.empty() && Version::compare(installed, Version(offered)) < 0 && entry.getBoolOr("show", false))
        m_game->forceUpgrade(false);
    return false;
}

void EngineController::showRemotePlayer(std::shared_ptr<Player> player)
{
    auto& services = engineServices();
    m_visitedPlayer = player;
    if (services.setVisitedPlayer) services.setVisitedPlayer(player);
    const std::shared_ptr<Player> shown = player ? player : m_currentPlayer;
    if (!shown) VRN_FAIL("Attempting to show nonexistent player");
    if (!m_game)
        VRN_FAIL("EngineController::showRemotePlayer - GameInterface not set, did you forget to call setGameInterface?");
    m_game->switchPlayArea(m_scene, shown);
    if (auto hud = m_game->createHudController(shown))
        showRootViewController(std::move(hud));
}

}  // namespace Vrn
