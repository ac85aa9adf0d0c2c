#pragma once
// The engine's only view of the game that runs on it: identity and endpoints, hooks at every
// step of start-up, loading, saving, pausing and resuming, and the objects the engine cannot
// build itself. Exactly one per process, constructed by the game object before the engine
// starts. The order of the virtual operations is part of the interface: keep it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "core/FacebookDelegate.h"
#include "core/IShareable.h"
#include "core/IapListener.h"
#include "core/LoadingListener.h"
#include "math/Color.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace KestrinMessages {
class Player;
}

namespace sg {
class Scene;
}

namespace Vrn {

class AchievementProgressManager;
class AnimModelMapper;
class DialogManager;
class GameGlobals;
class GoalProgressManager;
class PlayTouchRecognizer;
class Player;
class SoundManagerInterface;
class ViewController;
namespace TimedPromo {
class Manager;
}

class GameInterface : public IapListener, public FacebookDelegate, public IShareable, public LoadingListener {
public:
    using FileSet = std::set<std::string>;
    // (section, id, message) of one configuration error.
    using ConfigError = std::array<std::string, 3>;

    // Raises "GameInterface has not yet been constructed" before the game made one.
    static GameInterface& getInstance();
    static bool hasInstance();

    // Raises "A GameInterface has already been instantiated" for a second one.
    GameInterface();
    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;

    void validateGoals(std::vector<ConfigError>& errors);

    // 0-2: purchases.
    void applyTransactions(const JsonMap& transactionTable) override;
    // 3-15: identity, endpoints and settings.
    virtual JsonArray getConfigFeatures();
    virtual bool isStartupConfig(const JsonArray& typeIds, const JsonArray& configTags);
    virtual const GameGlobals& getGlobals() = 0;
    virtual std::string getBundleId() = 0;
    virtual std::string getDisplayName() = 0;
    virtual std::string getApiBaseUrl() = 0;
    virtual std::string getOpenGraphUrl();
    virtual std::string getStaticHostUrl() = 0;
    virtual std::string getConfigHostUrl();
    virtual std::string getAuxText();
    virtual std::string getAuxCode();
    virtual std::string getLoadingMusicFile() = 0;
    virtual bool forceFullModelDetail();
    // 16-19: loading notes.
    void onLoadingBegin() override = 0;
    void onLoadingConfigReady() override;
    void onLoadingPlayerLoaded() override;
    void onLoadingEnd() const override = 0;
    // 20-25.
    virtual bool keepLoadingOnResume();
    virtual DialogManager* getDialogManager() = 0;
    virtual PlayTouchRecognizer* touchRecognizer() = 0;
    virtual void addNeededAndWantedFiles(FileSet& needed, FileSet& wanted);
    virtual void addSecondaryNeededFiles(FileSet& files);
    virtual void onNeededFilesDownloaded();
    // 26-29: checksum and alias salts.
    virtual std::string getRequestSaltPrefix() = 0;
    virtual std::string getRequestSaltSuffix() = 0;
    virtual std::string getAliasSaltPrefix() = 0;
    virtual std::string getAliasSaltSuffix() = 0;
    // 30-33: versions.
    virtual std::string getAppVersion() = 0;
    virtual void readSaveVersion(const JsonMap& reply);
    virtual std::string getSaveVersion();
    virtual bool isSaveVersionSupported(const std::string& saveVersion);
    // 34-44.
    virtual std::shared_ptr<ViewController> createHudController(std::shared_ptr<Player> player) = 0;
    virtual std::shared_ptr<void> gameHook35() = 0;
    virtual std::string getSocialAppId() = 0;
    virtual void gameHook37() = 0;
    virtual std::vector<std::string> getSocialPermissions() = 0;
    virtual int gameHook39();
    virtual std::string getTwitterMessage(int kind) = 0;
    virtual std::string getTwitterFallbackMessage() = 0;
    virtual std::shared_ptr<ViewController> getTopViewController();
    virtual std::string getUrlScheme() = 0;
    virtual std::string getGiftLandingPageUrl() = 0;
    // 45-49: play-area geometry.
    virtual sg::Rect getVisibleRect(const sg::Vec2& position, float scale);
    virtual sg::Rect getVisibleRectAt(const sg::Vec2& position, float scale);
    // bounds: top, bottom, left, right.
    virtual sg::Vec2 clampPosition(const sg::Vec2& position, const sg::Rect& visibleRect,
                                   const std::array<float, 4>& bounds, float scale);
    virtual sg::Vec2 clampPositionAt(const sg::Vec2& position, const sg::Rect& visibleRect,
                                     const std::array<float, 4>& bounds, float scale);
    virtual void getScaleLimits(float& minimumScale, float& maximumScale);
    // 50-58.
    virtual std::shared_ptr<void> gameHook50();
    virtual int gameHook51();
    virtual JsonArray getWalletSummary();
    virtual void gameHook53();
    virtual void willReset();
    virtual void gameHook55();
    virtual void gameHook56();
    virtual void sendGameEvents();
    virtual void gameHook58();
    // 59-66.
    virtual void onPause() = 0;
    virtual bool handleGift(const JsonMap& payload);
    virtual bool performAction(const std::string& name, const std::string& arguments);
    virtual int gameHook62();
    virtual int gameHook63();
    virtual void registerLuaBindings();
    virtual void registerCurrencyTypes();
    virtual void registerCurrencyMappings();
    // 67-73: the player.
    virtual void setLocalPlayer(std::shared_ptr<Player> player) = 0;
    virtual void forceUpgrade(bool required) = 0;
    virtual void onLocalPlayerReady() = 0;
    virtual std::shared_ptr<Player> createPlayerFromJson(const JsonMap& json, bool isRemote) = 0;
    virtual std::shared_ptr<Player> createPlayerFromSave(const KestrinMessages::Player& message, bool isRemote) = 0;
    virtual void gameHook72();
    virtual void migrateSave(KestrinMessages::Player& message);
    // 74-84.
    virtual void afterConfigReady();
    virtual void onFirstRunStartupComplete();
    virtual bool wantsPlayerRefreshOnLoad();
    virtual void gameHook77();
    virtual void validateConfig(std::vector<ConfigError>& errors) = 0;
    virtual int gameHook79();
    virtual void switchPlayArea(sg::Scene* scene, std::shared_ptr<Player> player) = 0;
    virtual bool hasPlayArea() = 0;
    virtual SoundManagerInterface* getSoundInterface();
    virtual void trackEndGameSession();
    virtual bool isPeriodicSaveAllowed();
    // 85-98: connection, saving, director, reset.
    virtual void connect();
    virtual void onPlayerIdAssigned() = 0;
    virtual void onSaveConflict();
    virtual void onSaveFailed();
    virtual void onSaveSucceeded();
    virtual void retryAfterConnectionLost();
    virtual sg::Color4B getClearColor() = 0;
    virtual void onDirectorReady();
    virtual void onReset();
    virtual void runWhenReady(std::function<void()> callback);
    virtual void checkFeaturedModals();
    virtual void afterPauseSave();
    virtual void registerForPushNotifications();
    virtual void onResumedAfter(double seconds);
    // 99-112: objects the engine cannot build.
    virtual GoalProgressManager* createGoalProgressManager(std::shared_ptr<Player> player);
    virtual TimedPromo::Manager* createTimedPromoManager();
    virtual std::shared_ptr<ViewController> createGenericModal(const std::string& title, const std::string& text,
                                                               std::function<void()> onButton, int flag,
                                                               const std::string& backgroundImage, int layoutOption);
    virtual AchievementProgressManager* createAchievementProgressManager();
    virtual bool isCoppaRestricted();
    virtual void clearCaches();
    virtual int gameHook105();
    virtual int gameHook106();
    virtual void onStart();
    virtual std::shared_ptr<ViewController> createConnectionLostModal();
    virtual std::shared_ptr<AnimModelMapper> getAnimModelMapper();
    virtual bool isEngineObjectConfig(const std::string& typeName);
    virtual std::string rewriteCall(const JsonArray& call) = 0;
    virtual std::vector<std::string> getDependentFiles(const std::string& name);

    // The localized text shown while a store price is not known.
    static std::string getLoadingPriceText();

    // The clear colour as GL takes it (bits 0-7 red ... 24-31 alpha, each divided by 255).
    static std::array<float, 4> clearColorComponents(const sg::Color4B& color);

    int64_t lastConnectionRestoredTime() const { return m_lastConnectionRestoredTime; }
    bool isConnectionLostModalShown() const { return m_connectionLostModal != nullptr; }

protected:
    // Never destroyed through this interface; the game's own base declares a virtual destructor.
    ~GameInterface();

    void showConnectionLostModal();

    int64_t m_lastConnectionRestoredTime = 0;
    std::shared_ptr<ViewController> m_connectionLostModal;
    std::string m_saveVersion;
    std::shared_ptr<AnimModelMapper> m_animModelMapper;
};

}  // namespace Vrn
