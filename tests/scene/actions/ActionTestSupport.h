#pragma once
// A recording interval action, a fixture with its own action manager, and a node that records
// tween values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/ActionTween.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/Logging.h"
#include "base/Ref.h"

namespace actiontest {

using Log = std::vector<std::string>;

inline std::string fmt(float t) { return sg::formatString("%g", t); }

// Logs its calls as "name:start", "name:stop", "name:p=<t>".
class Probe : public sg::ActionInterval {
public:
    static Probe* make(const std::string& name, float d, Log* log) {
        auto* probe = new Probe();
        probe->name = name;
        probe->log = log;
        probe->initWithDuration(d);
        probe->autorelease();
        return probe;
    }
    Probe* cloneAction() const override { return make(name + "'", duration, log); }
    Probe* makeReverse() const override { return make(name + "~", duration, log); }
    void startWithTarget(sg::Node* node) override {
        log->push_back(name + ":start");
        sg::ActionInterval::startWithTarget(node);
    }
    void stopAction() override {
        log->push_back(name + ":stop");
        sg::ActionInterval::stopAction();
    }
    void applyProgress(float t) override {
        log->push_back(name + ":p=" + fmt(t));
        if (onApply) onApply(t);
    }

    std::string name;
    Log* log = nullptr;
    std::function<void(float)> onApply;
};

// Counts runs; an instant action.
class Counter : public sg::ActionInstant {
public:
    static Counter* make(int* runs) {
        auto* counter = new Counter();
        counter->runs = runs;
        counter->autorelease();
        return counter;
    }
    Counter* cloneAction() const override { return make(runs); }
    Counter* makeReverse() const override { return make(runs); }
    void applyProgress(float) override { ++*runs; }

    int* runs = nullptr;
};

class TweenNode : public sg::Node, public sg::ActionTweenDelegate {
public:
    static TweenNode* make() {
        auto* node = new TweenNode();
        node->autorelease();
        return node;
    }
    void applyTweenValue(const std::string& key, float value) override {
        keys.push_back(key);
        values.push_back(value);
    }
    std::vector<std::string> keys;
    std::vector<float> values;
};

class ActionTest : public ::testing::Test {
protected:
    ActionTest() {
        sg::Director::getInstance();
        manager = new sg::ActionManager();
    }
    ~ActionTest() override {
        manager->release();
        drain();
    }
    static void drain() { sg::ReleasePoolStack::getInstance()->topPool()->drain(); }

    // Starts the action on the node and steps it once so that later steps count their time.
    void startOn(sg::Action* action, sg::Node* node) {
        manager->attachAction(action, node, false);
        manager->update(0.0f);
    }

    sg::ActionManager* manager;
    Log log;
};

}  // namespace actiontest
