#include "model/FeaturedModalManager.h"
#include "common/CheckedAt.h"

#include <cmath>
#include <queue>

#include "FeaturedModal.pb.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "model/Player.h"

namespace Vrn {

namespace {

using Hook = Notif::NC<Notif::Generic>::TypeHookCallback;

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Smallest "order" on top.
struct LaterOrder {
    bool operator()(const JsonMap& a, const JsonMap& b) const
    {
        return a.getIntOr("order", 0) > b.getIntOr("order", 0);
    }
};
using ConfigQueue = std::priority_queue<JsonMap, std::vector<JsonMap>, LaterOrder>;

bool listsMessage(const JsonMap& config, const std::string& name)
{
    const JsonArray messages = config.getArray("message");
    for (std::size_t i = 0; i < messages.getSize(); ++i)
        if (messages.getType(i) == JsonValueType::String && messages.getString(i) == name) return true;
    return false;
}

void addString(std::set<std::string>& files, const JsonMap& config, const char* key)
{
    if (config.getType(key) == JsonValueType::String) files.insert(config.getString(key));
}

}  // namespace

// --- Progress ------------------------------------------------------------------------------

std::shared_ptr<FeaturedModalProgress> FeaturedModalProgress::create(const std::string& modalId)
{
    return std::shared_ptr<FeaturedModalProgress>(new FeaturedModalProgress(modalId));
}

void FeaturedModalProgress::readConfig(const JsonMap& config)
{
    const JsonValueType required = config.getType("requiredAmount");
    if (required == JsonValueType::Integer || required == JsonValueType::Float)
        _requiredAmount = config.getInt64Or("requiredAmount", _requiredAmount);
    if (config.getType("maxOccurrences") != JsonValueType::Null)
        _maxOccurrences = config.getIntOr("maxOccurrences", _maxOccurrences);
}

bool FeaturedModalProgress::addAmount(int64_t seconds)
{
    if (_maxOccurrences > 0 && _occurrences >= _maxOccurrences) return false;
    if (_requiredAmount <= 0) return false;
    _completedCount += seconds;
    return _completedCount > _requiredAmount;
}

bool FeaturedModalProgress::canOccur() const
{
    return _maxOccurrences <= 0 || _occurrences < _maxOccurrences;
}

void FeaturedModalProgress::markOccurred()
{
    _occurrences += 1;
    _completedCount = 0;
}

void FeaturedModalProgress::save(KestrinMessages::FeaturedModalProgress& msg) const
{
    const bool keepOccurrences = _maxOccurrences > 0 && _occurrences > 0;
    if (_requiredAmount <= 0 && !keepOccurrences) return;
    msg.set_modal_id(_modalId);
    if (_requiredAmount > 0) msg.set_completed_count(_completedCount);
    if (keepOccurrences) msg.set_occurrences(_occurrences);
}

void FeaturedModalProgress::load(const KestrinMessages::FeaturedModalProgress& msg)
{
    _completedCount = msg.has_completed_count() ? msg.completed_count() : 0;
    _occurrences = msg.has_occurrences() ? msg.occurrences() : 0;
}

// --- Modal ---------------------------------------------------------------------------------

FeaturedModalModel::FeaturedModalModel(const JsonMap& config)
    : _config(config), _modalId(config.getString("modalId")), _progress(FeaturedModalProgress::create(_modalId))
{
    _progress->readConfig(config);
}

bool FeaturedModalModel::canShow()
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (player && !player->isInteractionAllowed(11, _modalId)) return false;
    return _progress->canOccur();
}

void FeaturedModalModel::show()
{
    _progress->markOccurred();
    present();
}

void FeaturedModalModel::addPlayTime(int64_t seconds)
{
    if (_progress->addAmount(seconds)) show();
}

void FeaturedModalModel::saveProgress(KestrinMessages::FeaturedModal& msg) const
{
    _progress->save(*msg.mutable_progress());
}

void FeaturedModalModel::loadProgress(const KestrinMessages::FeaturedModal& msg)
{
    _progress->load(msg.has_progress() ? msg.progress() : KestrinMessages::FeaturedModalProgress());
}

void FeaturedModalModel::collectFiles(std::set<std::string>& files) const
{
    addString(files, _config, "jsonFile");
    addString(files, _config, "image");
    addString(files, _config, "buttonImage");
}

// --- Manager -------------------------------------------------------------------------------

FeaturedModalManager& FeaturedModalManager::getInstance()
{
    static FeaturedModalManager manager;
    return manager;
}

FeaturedModalManager::FeaturedModalManager() = default;

FeaturedModalManager::~FeaturedModalManager()
{
    centre().removeTypeHooks(this);
}

void FeaturedModalManager::setModalFactory(FeaturedModalFactory* factory)
{
    _modalFactory.reset(factory);
}

const std::shared_ptr<FeaturedModalModel>& FeaturedModalManager::modalAt(const std::string& modalId)
{
    auto found = _featuredModals.find(modalId);
    if (found == _featuredModals.end())
        VRN_INVALID_KEY("_featuredModals", "modalId", modalId);
    return found->second;
}

void FeaturedModalManager::configReady()
{
    VRN_ASSERT(_modalFactory != nullptr, "FeaturedModalManager::configReady called without a _modalFactory set.");
    _featuredModals.clear();
    ConfigurationSet& config = ConfigurationSet::getInstance();
    _modalConfigs = config.getMap("FeaturedModalDict", true).getValues();
    if (_modalConfigs.isEmpty()) _modalConfigs = config.takeArray("FeaturedModal", true);
    for (std::size_t i = 0; i < _modalConfigs.getSize(); ++i) {
        if (_modalConfigs.getType(i) != JsonValueType::Object) continue;
        std::shared_ptr<FeaturedModalModel> modal = _modalFactory->createModal(_modalConfigs.getMap(i));
        if (modal) _featuredModals[modal->getModalId()] = std::move(modal);
    }
}

void FeaturedModalManager::refresh()
{
    _shownConfigs = JsonArray();
    std::set<std::string> messages;
    ConfigQueue queue;
    for (std::size_t i = 0; i < _modalConfigs.getSize(); ++i) {
        if (_modalConfigs.getType(i) != JsonValueType::Object) continue;
        const JsonMap config = _modalConfigs.getMap(i);
        const JsonArray listed = config.getArray("message");
        for (std::size_t m = 0; m < listed.getSize(); ++m)
            if (listed.getType(m) == JsonValueType::String) messages.insert(listed.getString(m));
        if (config.getBoolOr("show", true)) {
            queue.push(config);
        } else if (config.getType("forceNeeded") == JsonValueType::String &&
                   !config.getString("forceNeeded").empty()) {
            _forceNeededIds.push_back(config.getString("modalId"));
        }
    }
    centre().removeTypeHooks(this);
    if (!messages.empty()) centre().addTypeHook(messages, Hook(&FeaturedModalManager::onMessage, *this));
    while (!queue.empty()) {
        _shownConfigs.pushBack(queue.top());
        queue.pop();
    }
}

std::vector<std::shared_ptr<FeaturedModalModel>> FeaturedModalManager::getFeaturedModals()
{
    const JsonMap limits = ConfigurationSet::getInstance().getMap("FeaturedModalManager", true);
    const int32_t maxModals = limits.getIntOr("maxModals", 3);
    const int32_t maxDisplayAds = limits.getIntOr("maxDisplayAds", 1);
    int32_t ads = 0;
    int32_t others = 0;
    std::vector<std::shared_ptr<FeaturedModalModel>> picked;
    for (std::size_t i = 0; i < _shownConfigs.getSize() && (ads < maxDisplayAds || others < maxModals); ++i) {
        const JsonMap config = _shownConfigs.getMap(i);
        const bool isAd = config.getBoolOr("isAd", false);
        const std::string filter = config.getStringOr("filter", "true");
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(filter);
        if (!result.success) {
            VRN_CLOG("invalid predicate: %s", filter.c_str());
            continue;
        }
        if (!result.boolean) continue;
        const std::string& modalId = config.getString("modalId");
        const std::shared_ptr<FeaturedModalModel> modal = modalAt(modalId);
        if (!modal->canShow()) continue;
        if (isAd && ads < maxDisplayAds) {
            ++ads;
            picked.push_back(modal);
        } else if (others < maxModals) {
            ++others;
            picked.push_back(modal);
        }
    }
    return picked;
}

void FeaturedModalManager::showFeaturedModals()
{
    for (const auto& modal : getFeaturedModals())
        if (modal->canShow()) modal->show();
}

void FeaturedModalManager::onMessage(const std::string& name)
{
    ConfigQueue queue;
    for (std::size_t i = 0; i < _modalConfigs.getSize(); ++i) {
        if (_modalConfigs.getType(i) != JsonValueType::Object) continue;
        const JsonMap config = _modalConfigs.getMap(i);
        if (!listsMessage(config, name)) continue;
        const std::string filter = config.getStringOr("filter", "true");
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(filter);
        if (!result.success) {
            VRN_CLOG("invalid predicate %s", filter.c_str());
            continue;
        }
        if (result.boolean) queue.push(config);
    }
    while (!queue.empty()) {
        const std::string modalId = queue.top().getString("modalId");
        queue.pop();
        const std::shared_ptr<FeaturedModalModel> modal = modalAt(modalId);
        if (modal->canShow()) modal->show();
    }
}

void FeaturedModalManager::stopListening()
{
    centre().removeTypeHooks(this);
}

std::shared_ptr<FeaturedModalModel> FeaturedModalManager::modalForId(const std::string& modalId)
{
    VRN_ASSERT(_modalFactory != nullptr, "FeaturedModalManager::modalForId called without a _modalFactory set.");
    if (_modalConfigs.isEmpty()) return nullptr;
    for (std::size_t i = 0; i < _modalConfigs.getSize(); ++i) {
        const JsonMap config = _modalConfigs.getMap(i);
        if (config.getString("modalId") == modalId) return _modalFactory->createModal(config);
    }
    VRN_CLOG("Featured modal not found: %s", modalId.c_str());
    return nullptr;
}

std::shared_ptr<FeaturedModalModel> FeaturedModalManager::modalForTimedPromo(const std::string& promoId)
{
    VRN_ASSERT(_modalFactory != nullptr,
               "FeaturedModalManager::modalForTimedPromo called without a _modalFactory set.");
    for (std::size_t i = 0; i < _modalConfigs.getSize(); ++i) {
        const JsonMap config = _modalConfigs.getMap(i);
        if (config.getType("timedPromoId") == JsonValueType::String && config.getString("timedPromoId") == promoId)
            return _modalFactory->createModal(config);
    }
    return nullptr;
}

void FeaturedModalManager::passTime(double seconds)
{
    _pendingSeconds += seconds;
    if (!(_pendingSeconds > 1.0)) return;
    const double whole = std::floor(_pendingSeconds);
    _pendingSeconds -= whole;
    // A modal shown from here may change the map; walk a copy.
    const auto modals = _featuredModals;
    for (const auto& [id, modal] : modals) modal->addPlayTime(int64_t(whole));
}

void FeaturedModalManager::save(KestrinMessages::FeaturedModalManager& msg) const
{
    for (const auto& [id, modal] : _featuredModals) {
        KestrinMessages::FeaturedModal* entry = msg.add_modals();
        modal->saveProgress(*entry);
        if (!entry->progress().has_modal_id()) msg.mutable_modals()->RemoveLast();
    }
}

void FeaturedModalManager::load(const KestrinMessages::FeaturedModalManager& msg)
{
    for (const KestrinMessages::FeaturedModal& entry : msg.modals()) {
        auto found = _featuredModals.find(entry.progress().modal_id());
        if (found != _featuredModals.end()) found->second->loadProgress(entry);
    }
}

void FeaturedModalManager::addNeededFiles(std::set<std::string>& needed)
{
    if (!Player::getCurrentPlayer()) return;
    for (const auto& modal : getFeaturedModals()) modal->collectFiles(needed);
    const JsonMap section = ConfigurationSet::getInstance().takeMap("FeaturedModalDict", true);
    for (const std::string& id : _forceNeededIds) {
        const std::string condition = section.getMap(id).getString("forceNeeded");
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(condition);
        if (result.success && result.boolean) modalAt(id)->collectFiles(needed);
    }
    needed.erase(std::string());
}

void FeaturedModalManager::addWantedFiles(std::set<std::string>& wanted)
{
    for (std::size_t i = 0; i < _shownConfigs.getSize(); ++i) {
        const JsonMap config = _shownConfigs.getMap(i);
        addString(wanted, config, "image");
        addString(wanted, config, "buttonImage");
        addString(wanted, config, "jsonFile");
    }
}

}  // namespace Vrn
