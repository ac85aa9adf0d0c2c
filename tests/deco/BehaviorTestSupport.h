#pragma once
// Behaviours of the actor and sequence tests: a behaviour built from the base's callbacks that
// writes "name:begin", "name:start", "name:update" and "name:end" into a shared log and answers
// the status the test sets.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "deco/Behavior.h"

namespace DecoTest {

using CallLog = std::vector<std::string>;

class RecordingBehavior : public Vrn::Behavior {
public:
    RecordingBehavior(CallLog& log, const std::string& name, Vrn::Actor* actor = nullptr, int type = 0)
        : Vrn::Behavior(type, name, actor), m_log(log)
    {
        m_onBegin = [this] { m_log.push_back(m_name + ":begin"); };
        m_onUpdate = [this](double) {
            m_log.push_back(m_name + ":update");
            if (duringUpdate) duringUpdate();
            return status;
        };
        m_onEnd = [this] { m_log.push_back(m_name + ":end"); };
    }
    int start(Vrn::Actor* actor) override
    {
        m_log.push_back(m_name + ":start");
        startedWith = actor;
        return Vrn::Behavior::start(actor);
    }
    void onPlaceableAdded(Vrn::Placeable*) override { m_log.push_back(m_name + ":added"); }
    void onPlaceableMoved(Vrn::Placeable*, const sg::Vec2&, float) override { m_log.push_back(m_name + ":moved"); }
    void onPlaceableRemoved(Vrn::Placeable*) override { m_log.push_back(m_name + ":removed"); }

    int status = Running;
    Vrn::Actor* startedWith = nullptr;
    // Run inside the update, before the status is answered.
    std::function<void()> duringUpdate;

private:
    CallLog& m_log;
};

// A play-space point as a comparable pair.
inline std::pair<float, float> xy(const sg::Vec2& v) { return {v.x, v.y}; }

inline std::shared_ptr<RecordingBehavior> recording(CallLog& log, const std::string& name, Vrn::Actor* actor = nullptr)
{
    return std::make_shared<RecordingBehavior>(log, name, actor);
}

}  // namespace DecoTest
