#pragma once
// Nodes that record what the render walk and the lifecycle do to them, and a fixture that
// drains the release pool after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Camera.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/Ref.h"

namespace graphtest {

using Log = std::vector<std::string>;

class LoggingNode : public sg::Node {
public:
    LoggingNode(std::string name, Log* log) : label(std::move(name)), log(log) {}
    static LoggingNode* make(const std::string& name, Log* log) {
        auto* node = new LoggingNode(name, log);
        node->autorelease();
        return node;
    }
    void draw(sg::Renderer*, const sg::Mat4&, uint32_t flags) override {
        lastFlags = flags;
        ++draws;
        if (log) log->push_back(label);
    }
    void onEnterScene() override {
        if (log) log->push_back("enter:" + label);
        sg::Node::onEnterScene();
    }
    void onExitScene() override {
        if (log) log->push_back("exit:" + label);
        sg::Node::onExitScene();
    }
    void onExitTransitionStarted() override {
        if (log) log->push_back("exitStarted:" + label);
        sg::Node::onExitTransitionStarted();
    }
    void updateColor() override { ++colorUpdates; }

    std::string label;
    Log* log;
    uint32_t lastFlags = 0;
    int draws = 0;
    int colorUpdates = 0;
};

class GraphTest : public ::testing::Test {
protected:
    GraphTest() {
        director = sg::Director::getInstance();
        director->setWindowSize(sg::Size(480.0f, 320.0f));
    }
    ~GraphTest() override {
        sg::Camera::setVisitingCamera(nullptr);
        drain();
    }
    static void drain() { sg::ReleasePoolStack::getInstance()->topPool()->drain(); }
    // Walks the tree from a root with the identity transform and no flags.
    static void visit(sg::Node* root, uint32_t flags = 0) { root->visitNode(nullptr, sg::Mat4(), flags); }

    sg::Director* director;
    Log log;
};

}  // namespace graphtest
