#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "common/StringUtils.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheManager.h"
#include "support/LocalHttpServer.h"
#include "view/CharActionNode.h"
#include "view/EdgeAnimAction.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"
#include "view/ModelNode.h"
#include "view/ViewSequenceRunner.h"
#include "SequenceTestSupport.h"
#include "ViewTestSupport.h"

using namespace Vrn;
using seqtest::failureOf;
using seqtest::ScriptedDraws;
using seqtest::sequenceOf;

namespace {

// The model node as the runner drives it, noting every prop operation.
class StandInNode : public ModelNode {
public:
    static scene_ptr<StandInNode> make()
    {
        auto* node = new StandInNode();
        node->init();
        node->autorelease();
        return scene_ptr<StandInNode>(node);
    }

    void attachProp(const std::string& modelId, const std::string& instance, const std::string& joint, float scale) override
    {
        calls.push_back("attach " + instance + " " + modelId + " @" + joint);
        EXPECT_EQ(scale, 1.0f) << "no game: the model scale is 1";
        ModelNode::attachProp(modelId, instance, joint, scale);
    }
    void removeProp(const std::string& instance) override
    {
        if (props().count(instance)) calls.push_back("remove " + instance);
        ModelNode::removeProp(instance);
    }
    void playPropAnimation(const std::string& instance, const std::string& animation) override
    {
        calls.push_back("play " + instance + " " + animation);
        ModelNode::playPropAnimation(instance, animation);
    }
    void stopPropAnimation(const std::string& instance) override
    {
        calls.push_back("stop " + instance);
        ModelNode::stopPropAnimation(instance);
    }

    void showModel(Model3D* model) { m_model = model; }
    // What plays now ("" for nothing).
    std::string playing() const { return animationQueue().empty() ? std::string() : animationQueue().front(); }
    // The calls since the last look, with the prop instance written as "HAT".
    std::vector<std::string> takeCalls(const std::string& hatInstance)
    {
        std::vector<std::string> out;
        for (std::string call : calls) {
            if (const auto at = call.find(hatInstance); at != std::string::npos) call.replace(at, hatInstance.size(), "HAT");
            out.push_back(call);
        }
        calls.clear();
        return out;
    }

    std::vector<std::string> calls;

private:
    StandInNode() = default;
};

// idle loops on itself (70) or goes to wave (30), which goes back to idle; a hat rides along.
std::string walkSequence(const std::string& id, const std::string& oneShot)
{
    return R"({"sequenceId":")" + id + R"(",)" + oneShot + R"("data":{
        "startEdge":{"destinationId":"idle","actions":[{"type":"AttachProp","id":"hat","target":"jt_head"},
                                                       {"type":"PlayPropAnim","id":"hat","target":"spin"}]},
        "startingEdges":[{"destinationId":"wave","actions":[{"type":"AttachProp","id":"hat","target":"jt_hand"}]}],
        "exitAnim":"bow",
        "endEdge":{"actions":[{"type":"StopPropAnim","id":"hat"}]},
        "nodes":[
          {"type":"Animation","nodeId":"idle","animName":"idle","edges":[
              {"destinationId":"wave","weight":30,"actions":[{"type":"RemoveProp","id":"hat"}]},
              {"destinationId":"idle","weight":70}]},
          {"type":"Animation","nodeId":"wave","animName":"wave","edges":[
              {"destinationId":"idle","actions":[{"type":"AttachProp","id":"hat","target":"jt_hand"}]}]}]}})";
}

using Calls = std::vector<std::string>;

class SequenceRunnerTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::writeCacheFile("hat.obj", "v 0 0 0\n");
        modeltest::writeMeshFile("figure.obj", {"body"});
        seqtest::loadSequences("{\"walk\":" + walkSequence("walk", R"("isOneShot":false,)") +
                                   ",\"once\":" + walkSequence("once", "") + "}",
                               R"({"hat":{"name":"hat","jsonData":[{"mesh":"hat.obj"}]},
                                   "figure":{"name":"figure","jsonData":[{"mesh":"figure.obj"}]}})");
    }
    std::string hatOf(const SequenceRunnerBase& runner) const { return runner.propInstances().at("hat"); }

    scene_ptr<StandInNode> node = StandInNode::make();
};

TEST_F(SequenceRunnerTest, LoopingWalkOnTheModelNode)
{
    ScriptedDraws draws({50.0f, 10.0f, 0.0f});
    node->playSequence("walk");
    ViewSequenceRunner* runner = node->sequenceRunner();
    ASSERT_TRUE(runner);
    const std::string hat = hatOf(*runner);
    EXPECT_TRUE(node->isVisible()) << "shown once everything is present";
    EXPECT_EQ(node->takeCalls(hat), (Calls{"attach HAT hat @jt_head", "play HAT spin"})) << "the start edge's actions";
    EXPECT_EQ(node->playing(), "idle");

    const struct {
        const char* playing;
        Calls calls;
    } walk[] = {
        {"idle", {}},                            // 50: idle again
        {"wave", {"remove HAT"}},                // 10: to wave
        {"idle", {"attach HAT hat @jt_hand"}},  // the only edge back
    };
    for (const auto& expected : walk) {
        node->onAnimationFinished();
        EXPECT_EQ(node->playing(), expected.playing);
        EXPECT_EQ(node->takeCalls(hat), expected.calls);
        EXPECT_FALSE(runner->isFinished()) << "not one-shot: the walk goes on past the start node";
    }
    EXPECT_EQ(draws.left(), 0u);

    runner->stop();
    node->onAnimationFinished();
    EXPECT_EQ(node->playing(), "bow") << "the end edge leads to the exit animation";
    EXPECT_EQ(node->takeCalls(hat), (Calls{"stop HAT"}));
    EXPECT_TRUE(runner->isAtEnd());
    EXPECT_EQ(node->sequenceRunner(), runner);

    node->onAnimationFinished();
    EXPECT_EQ(node->sequenceRunner(), nullptr) << "finished at the end node and deleted";
    EXPECT_EQ(node->takeCalls(hat), (Calls{"remove HAT"}));
    EXPECT_TRUE(node->props().empty());
    EXPECT_EQ(node->playing(), "");
}

TEST_F(SequenceRunnerTest, OneShotWalksEndBeforeLoopingBack)
{
    {
        ScriptedDraws draws({50.0f, 10.0f});
        node->playSequence("once");  // no "isOneShot": the node makes it one-shot
        const std::string hat = hatOf(*node->sequenceRunner());
        node->takeCalls(hat);
        node->onAnimationFinished();
        EXPECT_EQ(node->playing(), "idle") << "idle also leads on to wave, so it plays again";
        node->onAnimationFinished();
        EXPECT_EQ(node->sequenceRunner(), nullptr) << "wave leads only back to the start: ended before it plays";
        EXPECT_EQ(node->playing(), "");
        EXPECT_EQ(node->takeCalls(hat), (Calls{"remove HAT"})) << "the edge's actions ran";
    }
    {
        node->playSequence("once");
        const std::string hat = hatOf(*node->sequenceRunner());
        node->takeCalls(hat);
        node->sequenceRunner()->stop();
        node->onAnimationFinished();
        EXPECT_EQ(node->sequenceRunner(), nullptr) << "the end node has no edges: ended in the same step";
        EXPECT_EQ(node->playing(), "") << "its exit animation never plays";
        EXPECT_EQ(node->takeCalls(hat), (Calls{"stop HAT", "remove HAT"}));
    }
}

TEST_F(SequenceRunnerTest, ModelNodePlaysNamesAndSequences)
{
    node->playSequence("walk");
    const std::string hat = hatOf(*node->sequenceRunner());
    node->takeCalls(hat);
    node->playAnimationOrSequence("dance");
    EXPECT_EQ(node->takeCalls(hat), (Calls{"remove HAT"})) << "another animation takes the sequence's props off";
    EXPECT_NE(node->sequenceRunner(), nullptr) << "but the sequence keeps running";
    EXPECT_EQ(node->animationQueue(), (std::deque<std::string>{"dance"}));
    node->playAnimationOrSequence("once");
    ASSERT_NE(node->sequenceRunner(), nullptr);
    EXPECT_EQ(node->sequenceRunner()->sequence()->sequenceId(), "once") << "a sequence id starts a runner";
    EXPECT_NE(hatOf(*node->sequenceRunner()), hat);
    node->playAnimationOrSequence("");
    EXPECT_TRUE(node->animationQueue().empty());
}

TEST_F(SequenceRunnerTest, ModelStaysHiddenUntilItAnimates)
{
    scene_ptr<Model3D> model = Model3D::create(Model3DConfigFactory::instance().configForName("figure"));
    ASSERT_TRUE(model);
    node->showModel(model.get());
    node->playSequence("walk");
    EXPECT_TRUE(model->isForceHidden()) << "the walk has begun: hidden until the first animation frame";
    EXPECT_EQ(node->sequenceRunner()->currentAnimation(), "idle") << "no mapper yet: names map to themselves";

    model->setForceHidden(false);
    ViewSequenceRunner stopped(sequenceOf(R"({"sequenceId":"halt","data":{"startNode":"s","nodes":[{"type":"Stop","nodeId":"s"}]}})"),
                               node.get());
    stopped.setOneShotOverride(true);
    stopped.startDownload();
    EXPECT_TRUE(stopped.isFinished()) << "a one-shot walk into a stop node ends at once";
    EXPECT_FALSE(model->isForceHidden()) << "nothing will animate it";
    EXPECT_TRUE(node->isVisible());
}

TEST_F(SequenceRunnerTest, NothingMovesBeforeTheDownloadOrAfterTheEnd)
{
    TestSupport::LocalHttpServer& http = modeltest::loopbackServer();
    const std::string mesh = "v 0 0 0\n";
    http.set("crown.obj", {200, mesh, "\"" + StringUtils::md5Hex(mesh) + "\"", 0});
    FileCacheManager::getInstance().removeFile("crown.obj");
    modeltest::addModelConfigs(R"({"crown":{"name":"crown","jsonData":[{"mesh":"crown.obj"}]}})");
    ViewSequenceRunner runner(sequenceOf(R"({"sequenceId":"crowned","data":{
        "startEdge":{"destinationId":"a","actions":[{"type":"AttachProp","id":"crown","target":"jt_head"}]},
        "endEdge":{"actions":[{"type":"PlayPropAnim","id":"crown","target":"shine"}]},
        "nodes":[{"type":"Animation","nodeId":"a","animName":"sit","edges":[{"destinationId":"a"}]}]}})"),
                              node.get());
    EXPECT_FALSE(node->isVisible()) << "hidden until the assets are present";
    int advanced = 0;
    runner.setAdvanceHook([&] { ++advanced; });
    runner.startDownload();
    runner.startDownload();
    runner.step();
    runner.jumpTo("a");
    EXPECT_FALSE(runner.isReady());
    EXPECT_EQ(runner.currentNode(), nullptr);
    EXPECT_TRUE(node->calls.empty());

    for (int i = 0; i < 2000 && !runner.isReady(); ++i) {
        Download::detail::getQueue().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(runner.isReady());
    EXPECT_TRUE(FileCacheManager::getInstance().isCached("crown.obj"));
    EXPECT_TRUE(node->isVisible());
    ASSERT_NE(runner.currentNode(), nullptr);
    EXPECT_EQ(runner.currentNode()->nodeId(), "a");
    EXPECT_EQ(runner.currentAnimation(), "sit");
    EXPECT_EQ(advanced, 1) << "entering the first node counts as an advance";
    const std::string crown = runner.propInstances().at("crown");
    EXPECT_EQ(node->takeCalls(crown), (Calls{"attach HAT crown @jt_head"}));

    runner.stop();
    runner.step();
    EXPECT_TRUE(runner.isAtEnd());
    EXPECT_TRUE(runner.advancesWithProp(crown)) << "the end node advances with the prop the end edge animates";
    EXPECT_FALSE(runner.advancesWithProp("crown"));
    EXPECT_TRUE(runner.hasPropInstance(crown));
    runner.step();
    EXPECT_TRUE(runner.isFinished());
    node->calls.clear();
    runner.step();
    runner.jumpTo("a");
    EXPECT_TRUE(node->calls.empty()) << "nothing moves after the end";

    runner.reset();
    EXPECT_FALSE(runner.isFinished());
    EXPECT_EQ(runner.currentNode(), nullptr);
    EXPECT_EQ(node->takeCalls(crown), (Calls{"remove HAT"}));
    runner.step();
    EXPECT_EQ(runner.currentNode()->nodeId(), "a") << "after a reset the walk starts again without a download";
}

TEST_F(SequenceRunnerTest, StartingEdgesJumpsAndSkips)
{
    StandInNode& n = *node;
    {
        ViewSequenceRunner runner(CharAnimSequenceFactory::instance().get("walk"), &n);
        runner.setPendingStartingNode("wave");
        runner.startDownload();
        EXPECT_EQ(runner.currentNode()->nodeId(), "wave") << "the starting edge to the pending node";
        EXPECT_FALSE(runner.pendingStartingNode());
        EXPECT_EQ(n.takeCalls(hatOf(runner)), (Calls{"attach HAT hat @jt_hand"}));
        EXPECT_EQ(n.playing(), "wave");
        runner.removeAllProps();
    }
    {
        ViewSequenceRunner runner(CharAnimSequenceFactory::instance().get("walk"), &n);
        runner.setPendingStartingNode("ghost");
        runner.startDownload();
        EXPECT_EQ(runner.currentNode(), nullptr) << "no starting edge leads there: no node yet";
        EXPECT_FALSE(runner.pendingStartingNode());
        runner.step();
        EXPECT_EQ(runner.currentNode()->nodeId(), "idle") << "then the start edge";

        runner.jumpTo("nowhere");
        EXPECT_EQ(runner.currentNode()->nodeId(), "idle") << "no edge leads there: nothing";
        runner.jumpTo("wave");
        EXPECT_EQ(runner.currentNode()->nodeId(), "wave");
        EXPECT_EQ(n.playing(), "wave");

        n.takeCalls(hatOf(runner));
        runner.skipToEnd();
        EXPECT_EQ(runner.currentNode()->nodeId(), "TheEnd");
        EXPECT_EQ(runner.currentAnimation(), "bow");
        EXPECT_EQ(n.playing(), "wave") << "skipping plays nothing";
        EXPECT_FALSE(runner.isFinished());
        EXPECT_EQ(n.takeCalls(hatOf(runner)), (Calls{"stop HAT"}));

        runner.setPendingStartingNode("ghost");
        runner.reset();
        EXPECT_EQ(failureOf([&] { runner.step(); }), "edge id ghost does not exist in starting edges");
    }
}

TEST_F(SequenceRunnerTest, RunnerBookkeeping)
{
    const auto sequence = CharAnimSequenceFactory::instance().get("walk");
    ViewSequenceRunner first(sequence, node.get());
    ViewSequenceRunner second(sequence, node.get());
    EXPECT_EQ(hatOf(first).rfind("hat", 0), 0u);
    EXPECT_EQ(hatOf(second).rfind("hat", 0), 0u);
    EXPECT_NE(hatOf(first), hatOf(second)) << "two runners attach distinct instances";

    EXPECT_FALSE(first.runEvent(EdgeAnimAction(EdgeAnimActionType::AddShadow, "", "")));
    EXPECT_FALSE(first.runEvent(EdgeAnimAction(EdgeAnimActionType::AttachBuildingProp, "flag", "jt")));
    EXPECT_TRUE(node->calls.empty());
    EXPECT_TRUE(first.runEvent(EdgeAnimAction(EdgeAnimActionType::PlayPropAnim, "hat", "spin")));

    int ended = 0;
    first.setEndHook([&] { ++ended; });
    first.notifyEnded();
    EXPECT_EQ(ended, 1);

    EXPECT_FALSE(first.isOneShot()) << "the sequence says so";
    const auto once = CharAnimSequenceFactory::instance().get("once");
    ViewSequenceRunner third(once, node.get());
    EXPECT_FALSE(third.isOneShot());
    third.setOneShotOverride(true);
    EXPECT_TRUE(third.isOneShot());
}

// A runner whose prop models map to nothing.
class UnmappedRunner : public ViewSequenceRunner {
public:
    using ViewSequenceRunner::ViewSequenceRunner;
    std::string mapPropModel(const std::string&) override { return {}; }
};

TEST_F(SequenceRunnerTest, PropModelMappedToNothingIsFatal)
{
    UnmappedRunner runner(CharAnimSequenceFactory::instance().get("walk"), node.get());
    EXPECT_EQ(failureOf([&] { runner.startDownload(); }), "model name is empty for 'hat' in sequence 'walk' ");
    const auto broken = sequenceOf(R"({"sequenceId":"broken","data":{"startNode":"ghost"}})");
    ViewSequenceRunner lost(broken, node.get());
    EXPECT_EQ(failureOf([&] { lost.startDownload(); }), "Trying to get non-existent node 'ghost' in sequence 'broken'");
}

}  // namespace
