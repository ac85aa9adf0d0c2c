#include "ZOGame.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <unordered_set>

#include "CampusWalks.h"
#include "ContentPackLoader.h"
#include "District.h"
#include "DistrictManager.h"
#include "GameLogicParameters.h"
#include "GameNotes.h"
#include "HudController.h"
#include "Migration/Manager.h"
#include "NuxController.h"
#include "Player.pb.h"
#include "PlayspaceManager.h"
#include "SavedDocumentQueries.h"
#include "TutorialProgressManager.h"
#include "UIJsonOverrideManager.h"
#include "ZOActions.h"
#include "ZOCombatServices.h"
#include "ZOConfigLoad.h"
#include "ZOErrorModal.h"
#include "ZOGenericModal.h"
#include "ZOGoalProgressManager.h"
#include "ZOLoadingViewController.h"
#include "ZOModel3DShaderFactory.h"
#include "ZOPlayArea.h"
#include "Campus.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "combat/CombatLuaBindings.h"
#include "ZOAnimModelMapper.h"
#include "ZODecorateCursor.h"
#include "common/Action.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "common/UrlTemplate.h"
#include "common/Version.h"
#include "core/AliasStore.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineNotes.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/IdentityNotes.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "core/UserDefaults.h"
#include "deco/DecoPlayArea.h"
#include "deco/Space.h"
#include "model/Achievement.h"
#include "model/FeaturedButtonManager.h"
#include "model/FeaturedModalManager.h"
#include "model/GoalManager.h"
#include "model/Player.h"
#include "model/PlayerLevelManager.h"
#include "model/TimedPromo/TimedPromoFactory.h"
#include "model/Wallet.h"
#include "platform/FileUtils.h"
#include "view/ScreenScale.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Once the local player has finished the tutorial it stays finished for the process.
bool& tutorialFinished()
{
    static bool finished = false;
    return finished;
}

std::string trimmed(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// The engine's own configuration step and the engine entries the game fills.
void registerEngineEntries()
{
    EngineServices& services = engineServices();
    services.configStep = [] {
        AchievementManager::getInstance().load();
        PlayerLevelManager::getInstance().configReady();
        GoalManager::getInstance().configReady();
        FeaturedButtonManager::getInstance().configReady();
        FeaturedModalManager::getInstance().configReady();
        // The scripted views were read with the engine's services.
        TimedPromo::Factory::getInstance().reload();
    };
    // The game's name mapper in place of the engine's; the game interface makes it on first request.
    services.createAnimModelMapper = [] { return std::make_shared<ZOAnimModelMapper>(); };
    ZOSoundManager::registerServices();
    services.registerCurrencyTypes = [] {
        Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
    };
}

}  // namespace

ZOGame& ZOGame::getInstance()
{
    auto* game = dynamic_cast<ZOGame*>(&GameInterface::getInstance());
    if (!game) VRN_FAIL("The game interface is not the game object");
    return *game;
}

ZOGame::ZOGame()
    : m_deployment(ZODeployment::current()), m_contentPackLoader(std::make_unique<ContentPackLoader>())
{
    m_errorHandler = [this](const std::string& title, const std::string& message) { presentError(title, message); };
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    ConfigurationSet::getInstance().setMergeMode(1);
    if (sg::FileUtils* files = sg::FileUtils::getInstance()) files->setNotifyMissing(false);
    View::setGlobalMode(4);
    // The game ships images up to four times the design size.
    ScreenScale::setMaxAssetScale(4);

    nc().subscribe<Identity::SoftLoginNote>(LifetimeCallback<void(const Identity::SoftLoginNote&)>(
        [](ZOGame& game, const Identity::SoftLoginNote& note) { game.onSoftLogin(note.flag); }, *this));
    nc().subscribe<AccountLinkedNote>(LifetimeCallback<void(const AccountLinkedNote&)>(
        [](ZOGame& game, const AccountLinkedNote&) { game.m_accountLinked = true; }, *this));
    nc().subscribe<LoadingScreenDismissedNote>(LifetimeCallback<void(const LoadingScreenDismissedNote&)>(
        [](ZOGame& game, const LoadingScreenDismissedNote&) { game.onLoadingScreenDismissed(); }, *this));
    // The engine announces start-up complete: the game becomes interactive.
    nc().subscribe<StartUpCompleteNote>(LifetimeCallback<void(const StartUpCompleteNote&)>(
        [](ZOGame& game, const StartUpCompleteNote&) { game.onInteractive(); }, *this));

    Identity::AliasStore& aliases = Identity::AliasStore::getInstance();
    aliases.registerAliasFactory("device", [] { return std::make_shared<Identity::DeviceAlias>(); });
    aliases.registerAliasFactory("coppa", [] { return std::make_shared<Identity::CoppaDeviceAlias>(); });

    registerEngineEntries();
    registerCombatServices(*this);
    TutorialProgressManager::setOverlayMaker([] { return std::make_shared<NuxController>(); });
    ZOActor::setCampusWalks(&CampusWalks::instance());
    // The playspace gathers the district models from the district table, in its id order.
    PlayspaceManager::instance().setDistrictModelSource([] {
        std::vector<PlayspaceManager::DistrictModels> models;
        DistrictManager& districts = DistrictManager::instance();
        for (const std::string& id : districts.getIds())
            if (const std::shared_ptr<District> district = districts.getShared(id))
                models.push_back({district->lockedSpriteId(), district->unlockedNextSpriteId(), district->unlockedSpriteId()});
        return models;
    });
    Error::setErrorHandler(m_errorHandler);
    m_lastConnectionRestoredTime = 0;
    ZOActions::initialize();
    Model3DShaderFactory::setInstance(std::make_unique<ZOModel3DShaderFactory>());
    IsoMath::setTileSizeSource(&ZOGame::tileSize);
}

ZOGame::~ZOGame()
{
    nc().unsubscribe(&m_lifetime);
    unregisterCombatServices();
    ZOActor::setCampusWalks(nullptr);
    PlayspaceManager::instance().setDistrictModelSource(nullptr);
    Error::setErrorHandler(nullptr);
    if (sg::Director* director = sg::Director::getInstance())
        if (sg::Scheduler* scheduler = director->getScheduler()) scheduler->stopUpdate(&m_musicFade);
}

int ZOGame::tileSize()
{
    return ZOGlobals().tileSize();
}

void ZOGame::onPurchaseVerified(const std::string& product, const std::string&)
{
    VRN_LOG_INFO("Purchase verified: %s", product.c_str());
}

JsonArray ZOGame::configReplyFields()
{
    return JsonArray(R"(["t", "b"])");
}

bool ZOGame::isConfigNeeded(const JsonArray& tags, const JsonArray& tagNames)
{
    return isConfigNeeded(tags, tagNames, SaveManager::getInstance().getPlayerMessage());
}

bool ZOGame::isConfigNeeded(const JsonArray& tags, const JsonArray& tagNames, const KestrinMessages::Player& saved)
{
    std::vector<int64_t> numbers;
    for (std::size_t i = 0; i < tags.getSize(); ++i) numbers.push_back(tags.getNumberOr(i, -1));
    // 1: a tag 0 is needed by everyone.
    if (std::find(numbers.begin(), numbers.end(), 0) != numbers.end()) return true;
    // 2: without campaign progress only tag 1 is needed now.
    if (!hasSavedCampaignProgress(saved)) return std::find(numbers.begin(), numbers.end(), 1) != numbers.end();
    // 3: a tag named after one of the saved events. A tag beyond the names has no name.
    const std::vector<std::string> events = savedEventManagerStrings(saved);
    for (const int64_t tag : numbers) {
        if (tag < 0 || static_cast<std::size_t>(tag) >= tagNames.getSize()) continue;
        if (tagNames.getType(static_cast<std::size_t>(tag)) != JsonValueType::String) continue;
        const std::string& name = tagNames.getString(static_cast<std::size_t>(tag));
        if (std::find(events.begin(), events.end(), name) != events.end()) return true;
    }
    return true;
}

bool ZOGame::isEngineObjectConfig(const std::string& name)
{
    static const std::unordered_set<std::string> gameTypes = {"CharacterDialog", "DialogNewsroom"};
    return gameTypes.count(name) != 0 || GameInterface::isEngineObjectConfig(name);
}

void ZOGame::onLoadingBegin()
{
    VRN_LOG_INFO("Loading began");
    ZOSoundManager::instance().playLoadingStinger(getLoadingMusicFile());
}

void ZOGame::onLoadingPlayerLoaded()
{
    GameInterface::onLoadingPlayerLoaded();
}

void ZOGame::onLoadingEnd() const
{
    const_cast<ZOGame*>(this)->endLoading();
}

void ZOGame::onConfigReady()
{
    ZOConfigLoad::run(*this);
}

void ZOGame::initDialogManager()
{
    // The dialog manager subscribes its handlers when it is given the local player.
    m_dialogManager.clearModalTable();
}

void ZOGame::endLoading()
{
    ViewControllerManager& screens = ViewControllerManager::getInstance();
    if (auto* loading = screens.getViewControllerOfType<ZOLoadingViewController>())
        screens.removeViewController(loading);

    SoundManager* sound = SoundManager::getInstance();
    sg::Director* director = sg::Director::getInstance();
    sg::Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (!sound || !scheduler) {
        ZOSoundManager::instance().stopLoadingStinger();
        return;
    }
    // The stinger plays as an effect: the effects fade to silence over one second, then the
    // stinger stops and the effect volume goes back to what it was.
    if (m_musicFade.running) sound->setEffectsVolume(m_musicFade.from);
    m_musicFade = MusicFade{0, sound->getEffectsVolume(), true};
    scheduler->stopUpdate(&m_musicFade);
    scheduler->addPerFrameEntry(
        [this, scheduler](float dt) {
            SoundManager* effects = SoundManager::getInstance();
            m_musicFade.elapsed += dt;
            const float left = std::max(0.0f, 1.0f - m_musicFade.elapsed);
            if (effects) effects->setEffectsVolume(m_musicFade.from * left);
            if (left > 0) return;
            ZOSoundManager::instance().stopLoadingStinger();
            if (effects) effects->setEffectsVolume(m_musicFade.from);
            m_musicFade.running = false;
            scheduler->stopUpdate(&m_musicFade);
        },
        &m_musicFade, 0, false);
}

void ZOGame::onConfigApplied()
{
    const JsonMap parameters = ConfigurationSet::getInstance().getMap("GameLogicParameters", true);
    m_connectionRetryDelay = parameters.getIntOr("connectionRetryDelay", 10);
    m_allowImmediateRetry = parameters.getBoolOr("allowImmediateRetry", true);
}

void ZOGame::collectNeededFiles(FileSet& needed, FileSet& wanted)
{
    GameInterface::addNeededAndWantedFiles(needed, wanted);
    GameLogicParameters::instance().addNeededFiles(needed, wanted);
    UIJson::OverrideManager::instance().addWantedFiles(wanted);
}

void ZOGame::addSecondaryNeededFiles(FileSet& files)
{
    GameInterface::addSecondaryNeededFiles(files);
    UIJson::OverrideManager::instance().addNeededFiles(files);
    PlayspaceManager::instance().addNeededFiles(files);
}

sg::Color4B ZOGame::getClearColor()
{
    return PlayspaceManager::instance().clearColor();
}

const std::string& ZOGame::versionText()
{
    if (!m_versionText) {
        std::string text;
        FileCacheManager::getInstance().readFile(text, "version.txt");
        text = trimmed(std::move(text));
        if (text.empty()) VRN_FAIL("Unable to load version.txt");
        m_versionText = std::move(text);
    }
    return *m_versionText;
}

bool ZOGame::isSaveVersionSupported(const std::string& saveVersion)
{
    return Version::compare(Version(versionText()), Version(saveVersion)) >= 0;
}

void ZOGame::validateVersionText()
{
    Version::compare(Version(versionText()), Version(versionText()));
}

GoalProgressManager* ZOGame::createGoalProgressManager(std::shared_ptr<Player> player)
{
    return new ZOGoalProgressManager(player.get());
}

std::shared_ptr<ViewController> ZOGame::createHudController(std::shared_ptr<Player> player)
{
    // A visited player's campus gets the remote HUD, which comes with the social screens.
    if (player && player == Player::getRemotePlayer()) return nullptr;
    if (!hasPlayArea()) VRN_FAIL("ZOGame: In getHudController, Called getPlayArea before play area exists");
    return std::make_shared<HudController>(dynamic_cast<ZOPlayer*>(player.get()), getPlayArea());
}

bool ZOGame::performAction(const std::string& name, const std::string& arguments)
{
    return ZOActions::handleAction(name, arguments);
}

void ZOGame::registerLuaBindings()
{
    DecoGameInterface::registerLuaBindings();
    // Combat expressions read the battle through "combat", "combat.mappable" and "attrib".
    CombatLuaBindings::registerFunctions();
}

void ZOGame::registerCurrencyTypes()
{
    GameInterface::registerCurrencyTypes();
    registerPurchaseDescriptions();
}

void ZOGame::registerPurchaseDescriptions()
{
    Wallet::getCurrencyTypes().setPurchaseDescriptions({{"upgradeBuilding", "upgrade this building"},
                                                        {"fastFinishBuilding", "finish construction of this building"},
                                                        {"buyExpansion", "unlock this expansion"}});
}

bool ZOGame::isTutorialPending()
{
    if (!m_player || tutorialFinished()) return false;
    // The tutorial's steps come with the tutorial; a player without them has finished it.
    tutorialFinished() = true;
    return false;
}

void ZOGame::setPlayer(std::shared_ptr<Player> player)
{
    m_player = player.get();
    m_contentPackLoader->start();
}

void ZOGame::onLocalPlayerReady()
{
    if (m_player) m_dialogManager.reset(*m_player);
}

void ZOGame::forceUpgrade(bool required)
{
    VRN_LOG_WARN("An upgrade is %s", required ? "required" : "offered");
}

std::shared_ptr<Player> ZOGame::newPlayerFromState(const JsonMap& json, bool isRemote)
{
    auto player = std::make_shared<ZOPlayer>();
    player->setRemote(isRemote);
    player->readJson(json);
    return player;
}

std::shared_ptr<Player> ZOGame::newPlayerFromSave(const KestrinMessages::Player& message, bool isRemote)
{
    auto player = std::make_shared<ZOPlayer>();
    player->setRemote(isRemote);
    player->loadValues(message);
    return player;
}

bool ZOGame::writePlayer(KestrinMessages::Player& message) const
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) return false;
    player->saveValues(&message);
    return true;
}

void ZOGame::preStartupComplete(std::function<void()> done)
{
    const std::shared_ptr<ZOPlayer> player = std::dynamic_pointer_cast<ZOPlayer>(Player::getCurrentPlayer());
    if (!player) {
        VRN_CLOG("Skip ZOGame::%s, local player is not available.", "preStartupComplete");
        // Start-up goes on rather than stalling on the loading screen.
        if (done) done();
        return;
    }
    player->migrationManager()->execute([done = std::move(done)](const auto&) {
        if (done) done();
    });
}

DecoPlayArea* ZOGame::newPlayArea(std::shared_ptr<Player> player)
{
    if (!player) player = Player::getCurrentPlayer();
    auto* campus = player ? dynamic_cast<Campus*>(player->getCurrentSpace()) : nullptr;
    if (!campus) {
        VRN_CLOG("Skip ZOGame::%s, no campus to show.", "newPlayArea");
        return nullptr;
    }
    return ZOPlayArea::create(campus);
}

void ZOGame::switchPlayArea(sg::Scene* parent, std::shared_ptr<Player> player)
{
    DecoGameInterface::switchPlayArea(parent, std::move(player));
    nc().post(GameLayerChangedNote{});
}

void ZOGame::startGame()
{
    // A new device is tracked once.
    const JsonMap device = UrlTemplate::clientSources().deviceInfo ? UrlTemplate::clientSources().deviceInfo()
                                                                    : JsonMap();
    const std::string trackedKey = "trackedId:" + device.getString("device_id");
    if (!UserDefaults::getBool(trackedKey, false)) {
        VRN_LOG_INFO("First run on this device");
        UserDefaults::setBool(trackedKey, true);
    }

    // The loading screen follows the loading notes from here to the end of loading.
    auto loading = std::make_shared<ZOLoadingViewController>();
    EngineController::getInstance().getLoadingDispatcher().subscribeListener(*loading);
    ViewControllerManager::getInstance().queueViewController(loading);

    Identity::AliasStore& aliases = Identity::AliasStore::getInstance();
    aliases.load();
    if (aliases.isLoggedIn()) {
        loginWithPlayerId(false);
        return;
    }
    onSoftLogin(false);
}

void ZOGame::onSoftLogin(bool flag)
{
    Identity::AliasStore& aliases = Identity::AliasStore::getInstance();
    if (aliases.hasValidAlias()) {
        m_softLoginAllowed = !flag;
        const ActionWithParam<ZOGame, void*> done(this, &ZOGame::onPlayerIdLogin);
        aliases.softLogin(&done);
        return;
    }
    const ActionWithParam<ZOGame, void*> done(this, &ZOGame::onDeviceAliasLogin);
    aliases.hardLogin(&done);
}

void ZOGame::onPlayerIdLogin(void* error)
{
    if (error) {
        // A soft login that could not validate its alias falls back to a login as this device.
        VRN_LOG_WARN("Login failed: %s", static_cast<const std::string*>(error)->c_str());
        loginWithDeviceAlias(true);
        return;
    }
    loginWithPlayerId(true);
}

void ZOGame::onDeviceAliasLogin(void* error)
{
    if (error) {
        // The engine's connection reports what went wrong; trying again here would never end.
        VRN_LOG_WARN("Login failed: %s", static_cast<const std::string*>(error)->c_str());
        connectEngine();
        return;
    }
    loginWithDeviceAlias(true);
}

void ZOGame::loginWithPlayerId(bool track)
{
    Identity::AliasStore& aliases = Identity::AliasStore::getInstance();
    if (aliases.getPlayerId().empty()) VRN_FAIL("No Player ID");
    if (track) VRN_LOG_INFO("Logged in with a player id");
    if (m_softLoginAllowed) connectEngine();
}

void ZOGame::loginWithDeviceAlias(bool track)
{
    Identity::AliasStore& aliases = Identity::AliasStore::getInstance();
    if (track) VRN_LOG_INFO("Logging in without a player id");
    if (aliases.isLoggedIn()) {
        if (aliases.getPlayerId().empty()) VRN_FAIL("Logged in but no playerID set?");
        connectEngine();
        return;
    }
    if (m_newAliasLoginSent) {
        // The login with a new device alias came back without a player: the engine's
        // connection reports it rather than another login without end.
        VRN_LOG_WARN("Login with a new device alias gave no player id");
        connectEngine();
        return;
    }
    m_newAliasLoginSent = true;
    const ActionWithParam<ZOGame, void*> done(this, &ZOGame::onDeviceAliasLogin);
    aliases.hardLogin(std::make_shared<Identity::DeviceAlias>(), &done);
}

void ZOGame::connectEngine()
{
    m_newAliasLoginSent = false;
    EngineController::getInstance().connect();
}

void ZOGame::onLoadingScreenDismissed()
{
    // The local player's goals and push prompt come with the player's own class.
    if (!m_player) return;
    VRN_LOG_INFO("Loading screen dismissed");
}

void ZOGame::addFeaturedModalListener()
{
    DecoGameInterface::onReset();
    nc().unsubscribe(&m_dialogManager.lifetime());
}

void ZOGame::onInteractive()
{
    m_pendingObject.reset();
    UserDefaults::setBool("showTutorial", false);
    nc().post(ViewChangedNote{});
}

void ZOGame::refreshContentPacks()
{
    // The game's one loader; a new run abandons one under way.
    m_contentPackLoader->start();
}

void ZOGame::checkFeaturedModals()
{
    GameInterface::checkFeaturedModals();
    m_accountReloginAllowed = true;
}

std::shared_ptr<ViewController> ZOGame::createGenericModal(const std::string& title, const std::string& text,
                                                           std::function<void()> onButton, int flag,
                                                           const std::string&, int)
{
    // The game's message box: one button running the callback; the flag tells whether requests
    // from outside may close it.
    auto modal = std::make_shared<ZOGenericModal>(title, text, ZOGenericModal::kStyleSingle, "");
    if (onButton) modal->setButtonCallbacks(std::move(onButton), {});
    modal->setClosable(flag != 0);
    return modal;
}

void ZOGame::presentError(const std::string& title, const std::string& message)
{
    auto& local = LocalDataManager::getInstance();
    const std::string titleText = local.hasToken(title) ? local.localize(title) : title;
    auto modal = std::make_shared<ZOErrorModal>(titleText, message, ZOGenericModal::kStyleSingle);
    modal->setButtonCallbacks(
        [] {
            if (Error::services().restartEngine) Error::services().restartEngine();
        },
        {});
    ViewControllerManager::getInstance().pushViewController(modal, false);
    if (Error::services().addServerAttempt) Error::services().addServerAttempt();
}

std::shared_ptr<DecorateCursor> ZOGame::createDecorateCursor(DecoPlayArea* playArea)
{
    return std::make_shared<ZODecorateCursor>(playArea);
}

}  // namespace Vrn
