#include "model/TimedPromo/TimedPromoManager.h"

#include "TimedPromo.pb.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/ServerClock.h"
#include "model/ModelHooks.h"
#include "model/TimedPromo/PromoTypes.h"
#include "model/TimedPromo/TimedPromoFactory.h"

namespace Vrn::TimedPromo {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

Manager::Manager() = default;
Manager::~Manager() = default;

bool Manager::isPromoActive(const std::string& id)
{
    if (auto found = _absolutePromos.find(id); found != _absolutePromos.end()) return found->second->isActive();
    if (auto found = _eventPromos.find(id); found != _eventPromos.end()) return found->second->isActive();
    return false;
}

bool Manager::isPromoExpired(const std::string& id)
{
    return _expiredPromos.count(id) > 0;
}

int64_t Manager::getTimeRemaining(const std::string& id)
{
    if (auto found = _absolutePromos.find(id); found != _absolutePromos.end())
        return found->second->getTimeRemaining();
    if (auto found = _eventPromos.find(id); found != _eventPromos.end()) return found->second->getTimeRemaining();
    return _expiredPromos.count(id) ? 0 : -1;
}

int64_t Manager::getTimeSinceStart(const std::string& id)
{
    auto found = _absolutePromos.find(id);
    if (found == _absolutePromos.end()) return -1;
    if (!found->second->isActive()) return 0;
    return ServerClock::now() - found->second->getStartTime();
}

int64_t Manager::getTimeUntilStart(const std::string& id)
{
    auto found = _absolutePromos.find(id);
    if (found == _absolutePromos.end()) return -1;
    if (found->second->isActive()) return 0;
    return found->second->getStartTime() - ServerClock::now();
}

void Manager::activate(EventPromo& promo)
{
    promo.setActive(true);
    promo.setTimeRemaining(promo.getDuration());
    const std::string id = promo.getId();
    nc().post(Notification::Activated{this, id});
}

void Manager::onObjectiveEvent(const std::string& name, const std::string& key, int32_t amount)
{
    std::vector<std::string> ids;
    auto range = _eventListeners.equal_range({name, key});
    for (auto it = range.first; it != range.second; ++it) ids.push_back(it->second);
    for (const std::string& id : ids) {
        auto found = _eventPromos.find(id);
        if (found == _eventPromos.end()) continue;
        EventPromo& promo = *found->second;
        promo.setCount(promo.getCount() + amount);
        if (promo.getCount() >= promo.getRequiredCount()) activate(promo);
    }
}

void Manager::forceStartPromo(const std::string& id)
{
    _expiredPromos.erase(id);
    if (auto found = _eventPromos.find(id); found != _eventPromos.end()) {
        activate(*found->second);
        return;
    }
    std::unique_ptr<BasePromo> record(Factory::getInstance().createConfig(id));
    auto* event = dynamic_cast<EventPromo*>(record.get());
    VRN_ASSERT(event, "TimedPromo::Manager::forceStartPromo only takes EventPromos. Calling with non-event Promo %s",
               id.c_str());
    record.release();
    EventPromo& promo = *(_eventPromos[id] = std::unique_ptr<EventPromo>(event));
    activate(promo);
}

void Manager::passTime(double seconds)
{
    _pendingTime += seconds;
    if (_pendingTime < 2.0) return;
    updateEventPromos(int64_t(_pendingTime));
    updateAbsolutePromos();
    _pendingTime = 0.0;
}

void Manager::updateEventPromos(int64_t elapsed)
{
    for (auto it = _eventPromos.begin(); it != _eventPromos.end();) {
        EventPromo& promo = *it->second;
        if (!promo.isActive()) {
            ++it;
            continue;
        }
        const int64_t before = promo.getTimeRemaining();
        promo.setTimeRemaining(before - elapsed);
        if (promo.getTimeRemaining() >= 1 && checkPredicate(promo, true)) {
            ++it;
            continue;
        }
        if (!failPromo(promo)) {
            ++it;
            continue;
        }
        const std::string id = promo.getId();
        it = _eventPromos.erase(it);
        Model::trackEvent("activeTimedPromoExpired", id, 0, JsonMap(),
                          {{"clientTime", std::to_string(ServerClock::now())},
                           {"timePassed", std::to_string(elapsed)},
                           {"timeRemainingOnPromo", std::to_string(before)}});
    }
}

void Manager::updateAbsolutePromos()
{
    const int64_t now = ServerClock::now();
    for (auto it = _absolutePromos.begin(); it != _absolutePromos.end();) {
        AbsolutePromo& promo = *it->second;
        if (now >= promo.getEndTime() && failPromo(promo)) {
            it = _absolutePromos.erase(it);
            continue;
        }
        if (promo.isActive()) {
            if (!checkPredicate(promo, true) && failPromo(promo)) {
                it = _absolutePromos.erase(it);
                continue;
            }
        } else if (promo.getStartTime() <= now && now < promo.getEndTime() && checkPredicate(promo, false)) {
            promo.setActive(true);
            const std::string id = promo.getId();
            nc().post(Notification::Activated{this, id});
        }
        ++it;
    }
}

bool Manager::checkPredicate(const BasePromo& promo, bool report)
{
    if (promo.getPredicate().empty()) return true;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(promo.getPredicate());
    const bool holds = result.success && result.boolean;
    if (!holds && report)
        Model::trackEvent("activeTimedPromoPredicateFailed", promo.getId(), 0, JsonMap(),
                          {{"predicateString", promo.getPredicate()},
                           {"evaluationFinishedSuccessfully", result.success ? "1" : "0"},
                           {"evaluationValue", result.boolean ? "1" : "0"}});
    return holds;
}

void Manager::expirePromo(const std::string& id)
{
    if (!_expiredPromos.insert(id).second) return;
    const std::string promoId = id;
    nc().post(Notification::Deactivated{this, promoId});
}

bool Manager::failPromo(BasePromo& promo)
{
    if (!promo.canFail()) return false;
    expirePromo(promo.getId());
    return true;
}

void Manager::readJson(const JsonMap&) {}

JsonMap Manager::toJson()
{
    return JsonMap();
}

void Manager::save(KestrinMessages::TimedPromoManager& msg)
{
    for (const auto& [id, promo] : _absolutePromos)
        if (promo->isActive()) msg.add_active_promos(id);
    for (const auto& [id, promo] : _eventPromos) {
        if (promo->isActive()) {
            auto* pair = msg.add_active_event_promos();
            pair->set_key(id);
            pair->set_value(promo->getTimeRemaining() * 1000);
        } else if (promo->getCount() > 0) {
            auto* pair = msg.add_event_promo_progress();
            pair->set_key(id);
            pair->set_value(promo->getCount());
        }
    }
    for (const std::string& id : _expiredPromos) msg.add_expired_promos(id);
}

void Manager::load(const KestrinMessages::TimedPromoManager& msg)
{
    for (const std::string& id : msg.expired_promos()) _expiredPromos.insert(id);
    Factory& factory = Factory::getInstance();
    for (const std::string& id : factory.getIds()) {
        if (_expiredPromos.count(id)) continue;
        std::unique_ptr<BasePromo> record(factory.createConfig(id));
        if (auto* event = dynamic_cast<EventPromo*>(record.get())) {
            record.release();
            _eventPromos[event->getId()] = std::unique_ptr<EventPromo>(event);
        } else if (auto* absolute = dynamic_cast<AbsolutePromo*>(record.get())) {
            record.release();
            _absolutePromos[absolute->getId()] = std::unique_ptr<AbsolutePromo>(absolute);
        }
    }
    for (const auto& pair : msg.event_promo_progress()) {
        if (auto found = _eventPromos.find(pair.key()); found != _eventPromos.end())
            found->second->setCount(pair.value());
        else
            expirePromo(pair.key());
    }
    for (const std::string& id : msg.active_promos()) {
        if (auto found = _absolutePromos.find(id); found != _absolutePromos.end())
            found->second->setActive(true);
        else
            expirePromo(id);
    }
    for (const auto& pair : msg.active_event_promos()) {
        if (auto found = _eventPromos.find(pair.key()); found != _eventPromos.end()) {
            found->second->setActive(true);
            found->second->setTimeRemaining(pair.value() / 1000);
        } else {
            expirePromo(pair.key());
        }
    }
    for (const auto& [id, promo] : _eventPromos)
        if (!promo->isActive() && !_expiredPromos.count(id))
            _eventListeners.emplace(std::make_pair(promo->getEventName(), promo->getEventKey()), id);
}

}  // namespace Vrn::TimedPromo
