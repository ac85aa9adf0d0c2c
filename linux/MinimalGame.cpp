#include "MinimalGame.h"

#include "Player.pb.h"
#include "common/Action.h"
#include "common/DLog.h"
#include "core/AliasStore.h"
#include "core/EngineController.h"
#include "deco/BkgNode.h"
#include "deco/DecoPlayArea.h"
#include "deco/Space.h"
#include "view/ScreenScale.h"

namespace Vrn {

MinimalGame::MinimalGame(PlatformSettings::Settings settings)
    : m_settings(std::move(settings)), m_player(std::make_unique<KestrinMessages::Player>())
{
    // The game ships images up to four times the design size.
    ScreenScale::setMaxAssetScale(4);
}

MinimalGame::~MinimalGame() = default;

DecoPlayArea* MinimalGame::createPlayArea(std::shared_ptr<Player>)
{
    if (!m_space) m_space = std::make_unique<Space>(nullptr);
    DecoPlayArea* playArea = DecoPlayArea::create(m_space.get());
    if (!playArea) return nullptr;
    playArea->setBackground(BkgNode::create(m_space.get()));
    VRN_LOG_INFO("Deco play area over an empty space");
    return playArea;
}

bool MinimalGame::writePlayer(KestrinMessages::Player& message) const
{
    message.CopyFrom(*m_player);
    // A new player starts at level 1 (an empty message would encode to no bytes at all).
    if (!message.has_level()) message.set_level(1);
    return true;
}

std::shared_ptr<Player> MinimalGame::createPlayerFromSave(const KestrinMessages::Player& message, bool isRemote)
{
    if (!isRemote) m_player->CopyFrom(message);
    return nullptr;
}

void MinimalGame::connect()
{
    Identity::AliasStore& store = Identity::AliasStore::getInstance();
    // The stored device alias is read back rather than made again from the device id, so the
    // player keeps the identity even when the device id had to be made anew.
    store.registerAliasFactory("device", [] { return std::make_shared<Identity::DeviceAlias>(); });
    store.load();
    if (store.isLoggedIn()) {
        EngineController::getInstance().connect();
        return;
    }
    std::shared_ptr<Identity::Alias> alias = store.firstValidAlias();
    if (!alias) alias = std::make_shared<Identity::DeviceAlias>();
    const ActionWithParam<MinimalGame, void*> callback(this, &MinimalGame::onLoggedIn);
    store.hardLogin(alias, &callback);
}

void MinimalGame::onLoggedIn(void* error)
{
    if (error) VRN_LOG_WARN("Login failed: %s", static_cast<const std::string*>(error)->c_str());
    EngineController::getInstance().connect();
}

void MinimalGame::onLoadingBegin()
{
    VRN_LOG_INFO("Loading began");
}

void MinimalGame::onLoadingProgressText(const std::string& text)
{
    VRN_LOG_INFO("Loading: %s", text.c_str());
}

void MinimalGame::onLoadingEnd() const
{
    VRN_LOG_INFO("Loading ended");
}

void MinimalGame::forceUpgrade(bool required)
{
    VRN_LOG_WARN("An upgrade is %s", required ? "required" : "offered");
}

}  // namespace Vrn
