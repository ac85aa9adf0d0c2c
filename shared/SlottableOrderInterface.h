#pragma once
// What the order board and the HUD's order widgets ask of an order, whichever kind it is.

#include <cstdint>
#include <memory>
#include <string>

namespace Vrn {

class Objective;
class RewardInfo;

namespace SlottableOrder {

class Interface {
public:
    virtual std::string orderTitle() const = 0;
    virtual RewardInfo* orderReward() const = 0;
    virtual std::string orderDescription() const = 0;
    virtual std::string orderId() const = 0;
    virtual int32_t objectiveCount() const = 0;
    virtual std::string objectiveText(int32_t index) const = 0;
    virtual std::string objectiveParameter(int32_t index) const = 0;
    virtual std::string objectiveIcon(int32_t index) const = 0;
    virtual std::shared_ptr<Objective> objectiveAt(int32_t index) const = 0;
    virtual int64_t objectiveTarget(int32_t index) const = 0;
    virtual bool isObjectiveComplete(int32_t index) const = 0;
    virtual bool onObjectiveGo(int32_t index) = 0;
    virtual bool isActionObjective(int32_t index) const = 0;
    virtual bool isActionGroupObjective(int32_t index) const = 0;
    virtual bool isItemObjective(int32_t index) const = 0;
    virtual std::string jsonOverrideEventId() const = 0;
    virtual std::string eventId() const = 0;

protected:
    ~Interface() = default;
};

}  // namespace SlottableOrder
}  // namespace Vrn
