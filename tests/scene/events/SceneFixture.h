#pragma once
// Runs scenes on the process-wide director so that node-bound listeners can be ordered by the
// running scene, and builds small trees of nodes under it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"

namespace eventstest {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        dispatcher->setDispatchEnabled(true);
        scene = sg::Scene::make();
        runScene(scene);
    }
    ~SceneFixture() override { dispatcher->removeAllListeners(); }

    void runScene(sg::Scene* next) {
        director->presentScene(next);
        director->drawFrame();
    }
    sg::Node* child(sg::Node* parent, int localOrder = 0) {
        sg::Node* node = sg::Node::make();
        parent->attachChildWithOrder(node, localOrder);
        return node;
    }
    // A custom listener for "e" bound to the node, logging its name.
    sg::EventListenerCustom* bind(sg::Node* node, const std::string& name) {
        auto* listener = sg::EventListenerCustom::make("e", [this, name](sg::EventCustom*) { log.push_back(name); });
        dispatcher->addListenerForNode(listener, node);
        return listener;
    }
    sg::EventListenerCustom* fixed(int priority, const std::string& name) {
        auto* listener = sg::EventListenerCustom::make("e", [this, name](sg::EventCustom*) { log.push_back(name); });
        dispatcher->addListenerWithFixedPriority(listener, priority);
        return listener;
    }
    std::vector<std::string> post(const std::string& name = "e") {
        dispatcher->postCustomEvent(name, nullptr);
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    sg::Director* director = sg::Director::getInstance();
    sg::EventDispatcher* dispatcher = director->getEventDispatcher();
    sg::Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Names = std::vector<std::string>;

}  // namespace eventstest
