#pragma once
// One player's timed promotions: which are running, how long each has left, which ended for
// good; advanced by frame time and by the player's objective events.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace KestrinMessages {
class TimedPromoManager;
}

namespace Vrn {

class JsonMap;

namespace TimedPromo {

class BasePromo;
class AbsolutePromo;
class EventPromo;

class IManager {
public:
    virtual ~IManager() = default;
    virtual bool isPromoActive(const std::string& id) = 0;
    virtual bool isPromoExpired(const std::string& id) = 0;
    virtual int64_t getTimeRemaining(const std::string& id) = 0;
    virtual int64_t getTimeSinceStart(const std::string& id) = 0;
    virtual int64_t getTimeUntilStart(const std::string& id) = 0;
    virtual void onObjectiveEvent(const std::string& name, const std::string& key, int32_t amount) = 0;
    virtual void forceStartPromo(const std::string& id) = 0;
    virtual void passTime(double seconds) = 0;
    virtual void expirePromo(const std::string& id) = 0;
    virtual bool failPromo(BasePromo& promo) = 0;
    virtual void readJson(const JsonMap& json) = 0;
    virtual JsonMap toJson() = 0;
    virtual void save(KestrinMessages::TimedPromoManager& msg) = 0;
    virtual void load(const KestrinMessages::TimedPromoManager& msg) = 0;
};

class Manager : public IManager {
public:
    Manager();
    ~Manager() override;

    bool isPromoActive(const std::string& id) override;
    bool isPromoExpired(const std::string& id) override;
    int64_t getTimeRemaining(const std::string& id) override;
    int64_t getTimeSinceStart(const std::string& id) override;
    int64_t getTimeUntilStart(const std::string& id) override;
    void onObjectiveEvent(const std::string& name, const std::string& key, int32_t amount) override;
    void forceStartPromo(const std::string& id) override;
    void passTime(double seconds) override;
    void expirePromo(const std::string& id) override;
    bool failPromo(BasePromo& promo) override;
    void readJson(const JsonMap& json) override;
    JsonMap toJson() override;
    void save(KestrinMessages::TimedPromoManager& msg) override;
    void load(const KestrinMessages::TimedPromoManager& msg) override;

    const std::set<std::string>& getExpiredPromos() const { return _expiredPromos; }

private:
    void updateEventPromos(int64_t elapsed);
    void updateAbsolutePromos();
    // Whether the promotion's predicate holds; a failure is reported when asked.
    bool checkPredicate(const BasePromo& promo, bool report);
    void activate(EventPromo& promo);

    std::multimap<std::pair<std::string, std::string>, std::string> _eventListeners;
    std::map<std::string, std::unique_ptr<AbsolutePromo>> _absolutePromos;
    std::map<std::string, std::unique_ptr<EventPromo>> _eventPromos;
    std::set<std::string> _expiredPromos;
    double _pendingTime = 0.0;
};

namespace Notification {

// A promotion started (or an event promotion started again). manager is the sender.
struct Activated {
    const IManager* manager = nullptr;
    const std::string& promoId;
};

// A promotion's id entered the ended set.
struct Deactivated {
    const IManager* manager = nullptr;
    const std::string& promoId;
};

}  // namespace Notification

}  // namespace TimedPromo
}  // namespace Vrn
