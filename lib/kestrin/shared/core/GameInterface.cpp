#include "core/GameInterface.h"

#include <unordered_set>

#include "base/Director.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Lua/LuaUtils.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "common/Scene/IsoMath.h"
#include "common/Tracking.h"
#include "common/Version.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/GameGlobals.h"
#include "core/ServerClock.h"

namespace Vrn {
namespace {

GameInterface* g_instance = nullptr;

constexpr double kConnectionLostRepeatSeconds = 300.0;

}  // namespace

GameInterface& GameInterface::getInstance()
{
    if (!g_instance) VRN_FAIL("GameInterface has not yet been constructed");
    return *g_instance;
}

bool GameInterface::hasInstance()
{
    return g_instance != nullptr;
}

GameInterface::GameInterface()
{
    if (g_instance) VRN_FAIL("A GameInterface has already been instantiated");
    g_instance = this;
    // Grid conversions take the tile size from the game's globals.
    IsoMath::setTileSizeSource([] { return getInstance().getGlobals().getTileSize(); });
}

GameInterface::~GameInterface()
{
    // The instance lives for the process; a destroyed one must not be handed out.
    if (g_instance == this) g_instance = nullptr;
}

void GameInterface::validateGoals(std::vector<ConfigError>& errors)
{
    if (auto& validate = engineServices().validateGoals) validate(errors);
}

void GameInterface::applyTransactions(const JsonMap& transactionTable)
{
    if (auto& apply = engineServices().applyTransactionSummary) apply(transactionTable);
}

JsonArray GameInterface::getConfigFeatures() { return JsonArray(); }
bool GameInterface::isStartupConfig(const JsonArray&, const JsonArray&) { return true; }
std::string GameInterface::getOpenGraphUrl() { return getApiBaseUrl() + "og/"; }
std::string GameInterface::getConfigHostUrl() { return {}; }
std::string GameInterface::getAuxText() { return {}; }
std::string GameInterface::getAuxCode() { return "4172"; }
bool GameInterface::forceFullModelDetail() { return false; }

void GameInterface::onLoadingConfigReady()
{
    auto& services = engineServices();
    if (services.configStep) services.configStep();
    if (services.loadAnimModelMapper)
        if (const auto mapper = getAnimModelMapper()) services.loadAnimModelMapper(*mapper);
}

void GameInterface::onLoadingPlayerLoaded()
{
    if (auto& step = engineServices().playerLoadedStep) step();
}

bool GameInterface::keepLoadingOnResume() { return false; }

void GameInterface::addNeededAndWantedFiles(FileSet& needed, FileSet& wanted)
{
    if (auto& add = engineServices().addNeededAndWantedFiles) add(needed, wanted);
}

void GameInterface::addSecondaryNeededFiles(FileSet& files)
{
    if (auto& add = engineServices().addSecondaryNeededFiles) add(files);
}

void GameInterface::onNeededFilesDownloaded() {}

void GameInterface::readSaveVersion(const JsonMap& reply)
{
    m_saveVersion = reply.getType("save_version") == JsonValueType::String ? reply.getString("save_version")
                                                                              : getAppVersion();
}

std::string GameInterface::getSaveVersion() { return m_saveVersion; }

bool GameInterface::isSaveVersionSupported(const std::string& saveVersion)
{
    return Version::compare(Version(getAppVersion()), Version(saveVersion)) >= 0;
}

int GameInterface::gameHook39() { return 0; }

std::shared_ptr<ViewController> GameInterface::getTopViewController()
{
    auto& top = engineServices().topViewController;
    return top ? top() : nullptr;
}

sg::Rect GameInterface::getVisibleRect(const sg::Vec2& position, float scale)
{
    const sg::Vec2 copy = position;
    return getVisibleRectAt(copy, scale);
}

sg::Rect GameInterface::getVisibleRectAt(const sg::Vec2& position, float scale)
{
    // The virtual screen, read once and kept.
    static const sg::Size screen = [] {
        float width = sg::Director::getInstance()->getWindowSize().width;
        float height = sg::Director::getInstance()->getWindowSize().height;
        if (auto& virtualSize = engineServices().virtualSize) virtualSize(width, height);
        return sg::Size(width, height);
    }();
    return sg::Rect(-position.x / scale, -position.y / scale, screen.width / scale, screen.height / scale);
}

sg::Vec2 GameInterface::clampPosition(const sg::Vec2& position, const sg::Rect& visibleRect,
                                      const std::array<float, 4>& bounds, float scale)
{
    const sg::Vec2 copy = position;
    return clampPositionAt(copy, visibleRect, bounds, scale);
}

sg::Vec2 GameInterface::clampPositionAt(const sg::Vec2& position, const sg::Rect& rect,
                                        const std::array<float, 4>& bounds, float scale)
{
    const float top = bounds[0], bottom = bounds[1], left = bounds[2], right = bounds[3];
    sg::Vec2 out = position;
    if (rect.getMinX() < left) out.x += (rect.getMinX() - left) * scale;
    if (rect.getMaxX() > right) out.x += (rect.getMaxX() - right) * scale;
    if (rect.getMaxY() > top) out.y += (rect.getMaxY() - top) * scale;
    if (rect.getMinY() < bottom) out.y += (rect.getMinY() - bottom) * scale;
    return out;
}

void GameInterface::getScaleLimits(float& minimumScale, float& maximumScale)
{
    minimumScale = 0.5f;
    maximumScale = 2.0f;
}

std::shared_ptr<void> GameInterface::gameHook50() { return nullptr; }
int GameInterface::gameHook51() { return 0; }

JsonArray GameInterface::getWalletSummary()
{
    auto& summary = engineServices().walletSummary;
    return summary ? summary() : JsonArray();
}

void GameInterface::gameHook53() {}
void GameInterface::willReset() {}
void GameInterface::gameHook55() {}
void GameInterface::gameHook56() {}
void GameInterface::sendGameEvents() {}
void GameInterface::gameHook58() {}
bool GameInterface::handleGift(const JsonMap&) { return false; }
bool GameInterface::performAction(const std::string&, const std::string&) { return false; }
int GameInterface::gameHook62() { return 0; }
int GameInterface::gameHook63() { return 3; }

void GameInterface::registerLuaBindings()
{
    // The configuration readers of scripts reach these through the foundation's hooks.
    ConfigurationSet::getInstance();
    EngineController::getInstance();
    lua_State* state = LuaScriptManager::getInstance().m_luaState;
    // The engine's own script functions first, then the JSON types and the "Config" table.
    if (auto& bind = engineServices().registerLuaBindings) bind();
    LuaUtils::registerJsonTypes(state);
    LuaUtils::registerConfig(state);
}

std::string GameInterface::getLoadingPriceText()
{
    return LocalDataManager::getInstance().localize("GAME_PURCHASECONT_IAP_LOADING_PRICE_TEXT");
}

void GameInterface::registerCurrencyTypes()
{
    if (auto& reg = engineServices().registerCurrencyTypes) reg();
}

void GameInterface::registerCurrencyMappings() {}
void GameInterface::gameHook72() {}
void GameInterface::migrateSave(KestrinMessages::Player&) {}
void GameInterface::afterConfigReady() {}
void GameInterface::onFirstRunStartupComplete() {}
bool GameInterface::wantsPlayerRefreshOnLoad() { return true; }
void GameInterface::gameHook77() {}
int GameInterface::gameHook79() { return 1; }

SoundManagerInterface* GameInterface::getSoundInterface()
{
    auto& sound = engineServices().soundInterface;
    return sound ? sound() : nullptr;
}

void GameInterface::trackEndGameSession()
{
    if (Tracking::EventTracker* tracker = Tracking::tracker())
        tracker->trackEvent("EndGameSession", "Background", -1, JsonMap(), JsonMap(), JsonMap(), JsonMap());
}

bool GameInterface::isPeriodicSaveAllowed() { return true; }

void GameInterface::connect()
{
    EngineController::getInstance().connect();
}

void GameInterface::onSaveConflict() {}

void GameInterface::showConnectionLostModal()
{
    m_connectionLostModal = createConnectionLostModal();
    if (auto& push = engineServices().pushViewController) push(m_connectionLostModal);
    Notif::NC<Notif::Generic>::instance().post(PlayEffect{"cancelTapped"});
}

void GameInterface::onSaveFailed()
{
    if (m_connectionLostModal) return;
    const double since = static_cast<double>(ServerClock::now() - m_lastConnectionRestoredTime);
    if (since > kConnectionLostRepeatSeconds) showConnectionLostModal();
}

void GameInterface::onSaveSucceeded()
{
    if (!m_connectionLostModal) return;
    if (auto& remove = engineServices().removeViewController) remove(m_connectionLostModal);
    m_connectionLostModal.reset();
}

void GameInterface::retryAfterConnectionLost()
{
    EngineController& engine = EngineController::getInstance();
    if (engine.lastSaveSucceeded()) {
        m_lastConnectionRestoredTime = ServerClock::now();
        m_connectionLostModal.reset();
    } else {
        showConnectionLostModal();
    }
    engine.saveGame(false, nullptr);
}

std::array<float, 4> GameInterface::clearColorComponents(const sg::Color4B& color)
{
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

void GameInterface::onDirectorReady()
{
    const auto c = clearColorComponents(getClearColor());
    sg::Director::getInstance()->setBackgroundColor(sg::Color4F(c[0], c[1], c[2], c[3]));
}

void GameInterface::onReset()
{
    if (auto& remove = engineServices().removeFeaturedModalHooks) remove();
}

void GameInterface::runWhenReady(std::function<void()> callback)
{
    if (callback) callback();
}

void GameInterface::checkFeaturedModals()
{
    if (auto& check = engineServices().checkFeaturedModals) check();
}

void GameInterface::afterPauseSave() {}

void GameInterface::registerForPushNotifications()
{
    EngineController::getInstance().registerForPushNotifications();
}

void GameInterface::onResumedAfter(double)
{
    if (auto& cancel = engineServices().cancelAllLocalNotifications) cancel();
}

GoalProgressManager* GameInterface::createGoalProgressManager(std::shared_ptr<Player> player)
{
    auto& make = engineServices().createGoalProgressManager;
    return make ? make(std::move(player)) : nullptr;
}

TimedPromo::Manager* GameInterface::createTimedPromoManager()
{
    auto& make = engineServices().createTimedPromoManager;
    return make ? make() : nullptr;
}

std::shared_ptr<ViewController> GameInterface::createGenericModal(const std::string& title, const std::string& text,
                                                                  std::function<void()> onButton, int flag,
                                                                  const std::string& backgroundImage, int layoutOption)
{
    auto& make = engineServices().createGenericModal;
    return make ? make(title, text, std::move(onButton), flag, backgroundImage, layoutOption) : nullptr;
}

AchievementProgressManager* GameInterface::createAchievementProgressManager()
{
    auto& make = engineServices().createAchievementProgressManager;
    return make ? make() : nullptr;
}

bool GameInterface::isCoppaRestricted() { return false; }
void GameInterface::clearCaches() {}
int GameInterface::gameHook105() { return 20; }
int GameInterface::gameHook106() { return 1; }
void GameInterface::onStart() {}

std::shared_ptr<ViewController> GameInterface::createConnectionLostModal()
{
    return createGenericModal("Connection Lost",
                              "Lost connection to server.\nGame progress will not be saved\nuntil connection is restored.",
                              [this] { retryAfterConnectionLost(); }, 1, "", 0);
}

std::shared_ptr<AnimModelMapper> GameInterface::getAnimModelMapper()
{
    if (!m_animModelMapper)
        if (auto& make = engineServices().createAnimModelMapper) m_animModelMapper = make();
    return m_animModelMapper;
}

bool GameInterface::isEngineObjectConfig(const std::string& typeName)
{
    static const std::unordered_set<std::string> types = {"Animation3D", "3DModelConfig", "LocalData",
                                                          "CharAnimSequence"};
    return types.count(typeName) != 0;
}

std::vector<std::string> GameInterface::getDependentFiles(const std::string&) { return {}; }

}  // namespace Vrn
