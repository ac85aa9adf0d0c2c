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

// Hands the director's scene calls to the scene graph; renders and shows no statistics.
class NodeHooks : public sg::SceneGraphHooks {
public:
    bool isTransitionScene(sg::Ref*) override { return false; }
    void onExitTransitionStarted(sg::Ref* scene) override {
        if (auto* node = dynamic_cast<sg::Node*>(scene)) node->onExitTransitionStarted();
    }
    void onExitScene(sg::Ref* scene) override {
        if (auto* node = dynamic_cast<sg::Node*>(scene)) node->onExitScene();
    }
    void onEnterScene(sg::Ref* scene) override {
        if (auto* node = dynamic_cast<sg::Node*>(scene)) node->onEnterScene();
    }
    void onEnterTransitionFinished(sg::Ref* scene) override {
        if (auto* node = dynamic_cast<sg::Node*>(scene)) node->onEnterTransitionFinished();
    }
    void renderScene(sg::Ref*, sg::Renderer*) override {}
    bool loadStatsTexture() override { return false; }
    void dropStatsTexture() override {}
    sg::Ref* makeStatsLabel(const std::string&) override { return nullptr; }
    std::string getStatsLabelText(sg::Ref*) override { return {}; }
    void setStatsLabelText(sg::Ref*, const std::string&) override {}
    void placeStatsLabel(sg::Ref*, float, const sg::Vec2&) override {}
    void visitStatsLabel(sg::Ref*, sg::Renderer*, const sg::Mat4&) override {}
};

// A running scene that is not a node: node order cannot be sorted under it.
class PlainScene : public sg::Ref {};

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        director->setSceneGraphHooks(&hooks);
        dispatcher->setDispatchEnabled(true);
        scene = sg::Scene::make();
        runScene(scene);
    }
    ~SceneFixture() override {
        auto* plain = new PlainScene();
        runScene(plain);
        plain->release();
        dispatcher->removeAllListeners();
        director->setSceneGraphHooks(nullptr);
    }

    void runScene(sg::Ref* next) {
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

    NodeHooks hooks;
    sg::Director* director = sg::Director::getInstance();
    sg::EventDispatcher* dispatcher = director->getEventDispatcher();
    sg::Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Names = std::vector<std::string>;

}  // namespace eventstest
