#pragma once
// A helper character on the campus that leaves when its leave test holds: the minute check marks
// it as leaving.

#include "ZOActor.h"

namespace Vrn {

class SupportCharacter : public ZOActor {
public:
    explicit SupportCharacter(std::shared_ptr<ZOActorInfo> info) : ZOActor(std::move(info)) {}

    bool shouldLeave() const { return m_leaveAnswer; }
    void setLeaveAnswer(bool leave) { m_leaveAnswer = leave; }
    void markLeaving() { m_leaving = true; }
    bool isLeaving() const { return m_leaving; }

private:
    bool m_leaveAnswer = false;
    bool m_leaving = false;
};

}  // namespace Vrn
