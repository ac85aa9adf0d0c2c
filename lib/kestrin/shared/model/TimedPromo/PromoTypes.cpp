#include "model/TimedPromo/PromoTypes.h"

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Random.h"
#include "core/ServerClock.h"
#include "model/ModelHooks.h"

namespace Vrn::TimedPromo {

void BasePromo::readConfig(const JsonMap& config)
{
    _id = config.getString("id");
    _predicate = config.getString("predicate");
    _canFail = config.getBoolOr("canFail", true);
}

int64_t BasePromo::getTimeRemaining() const
{
    VRN_FAIL("BasePromo::getTimeRemaining() must be implemented by the subclass.");
}

void AbsolutePromo::readConfig(const JsonMap& config)
{
    BasePromo::readConfig(config);
    _startTime = Model::durationOr(config, "startTimeUTC", 0);
    _endTime = Model::durationOr(config, "endTimeUTC", 0);
}

int64_t AbsolutePromo::getTimeRemaining() const
{
    return _active ? _endTime - ServerClock::now() : -1;
}

void AbsoluteOffsetPromo::readConfig(const JsonMap& config)
{
    AbsolutePromo::readConfig(config);
    const int32_t offset = config.getIntOr("offset", 0);
    // A negative offset leaves the start where it is.
    if (offset > 0) _startTime += randomInt(0, offset);
}

void EventPromo::readConfig(const JsonMap& config)
{
    BasePromo::readConfig(config);
    _eventName = config.getString("eventName");
    _eventKey = config.getString("eventKey");
    _requiredCount = config.getIntOr("requiredCount", 0);
    _duration = Model::durationOr(config, "duration", 0);
}

}  // namespace Vrn::TimedPromo
