#include "2d/Component.h"
#include "GraphTestSupport.h"
#include "base/Scheduler.h"

namespace {

using graphtest::GraphTest;
using graphtest::Log;

class RecordingComponent : public sg::Component {
public:
    RecordingComponent(const std::string& name, Log* log) : log(log) { componentName = name; }
    ~RecordingComponent() override {
        if (log) log->push_back("destroyed:" + componentName);
    }
    void onAdded() override { log->push_back("added:" + componentName); }
    void onRemoved() override { log->push_back("removed:" + componentName); }
    void updateComponent(float) override { ++updates; }
    Log* log;
    int updates = 0;
};

class ComponentTest : public GraphTest {
protected:
    RecordingComponent* make(const std::string& name) {
        auto* c = new RecordingComponent(name, &log);
        c->autorelease();
        return c;
    }
};

TEST_F(ComponentTest, NamesAreUnique) {
    auto* node = sg::Node::make();
    auto* first = make("");
    auto* second = make("");
    EXPECT_TRUE(node->addComponent(first));
    EXPECT_FALSE(node->addComponent(second));
    EXPECT_EQ(first->getOwnerNode(), node);
    EXPECT_EQ(second->getOwnerNode(), nullptr);
    EXPECT_EQ(node->findComponent(""), first);
}

TEST_F(ComponentTest, DetachAnswers) {
    auto* node = sg::Node::make();
    auto* loose = make("loose");
    EXPECT_FALSE(node->removeComponent(loose));  // no container yet
    EXPECT_FALSE(node->removeComponentNamed("loose"));
    node->addComponent(make("kept"));
    EXPECT_TRUE(node->removeComponent(loose));  // not attached, yet true once the map exists
    EXPECT_FALSE(node->removeComponentNamed("loose"));
    EXPECT_NE(node->findComponent("kept"), nullptr);
}

TEST_F(ComponentTest, DetachedComponentIsDestroyedAfterItsRemovedHook) {
    auto* node = sg::Node::make();
    {
        auto* c = new RecordingComponent("solo", &log);  // owned by no pool
        node->addComponent(c);
        c->release();
    }
    EXPECT_TRUE(node->removeComponentNamed("solo"));
    EXPECT_EQ(log, (Log{"added:solo", "removed:solo", "destroyed:solo"}));
}

TEST_F(ComponentTest, ComponentsStepWithTheNodesUpdateUntilAllAreDetached) {
    auto* node = sg::Node::make();
    auto* c = make("step");
    node->addComponent(c);
    node->onEnterScene();
    node->scheduleEveryFrame();
    director->getScheduler()->tick(0.1f);
    EXPECT_EQ(c->updates, 1);

    node->removeAllComponents();
    EXPECT_EQ(c->getOwnerNode(), nullptr);
    node->addComponent(c);
    director->getScheduler()->tick(0.1f);
    EXPECT_EQ(c->updates, 1);  // the update stopped with the detach and does not come back
    node->onExitScene();
    node->cleanupNode();
}

}  // namespace
