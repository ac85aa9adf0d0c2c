#include <gtest/gtest.h>

#include <vector>

#include "view/AnimSequenceUtils.h"
#include "view/AnimationConfigFiles.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionBlankNode.h"
#include "view/CharActionStopNode.h"
#include "view/CharActionWaitNode.h"
#include "view/CharActionWalkNode.h"
#include "view/Model3DConfigFactory.h"
#include "SequenceTestSupport.h"
#include "ViewTestSupport.h"

using namespace Vrn;
using seqtest::failureOf;
using seqtest::sequenceOf;
using viewtest::ContentErrors;

namespace {

std::vector<std::string> nodeIds(const CharActionAnimSequence& sequence)
{
    std::vector<std::string> ids;
    for (const auto& [id, node] : sequence.nodes()) ids.push_back(id);
    return ids;
}

std::vector<EdgeAnimActionType> actionTypes(const CharActionEdge& edge)
{
    std::vector<EdgeAnimActionType> types;
    for (const EdgeAnimAction& action : edge.m_actions) types.push_back(action.m_type);
    return types;
}

// A sequence of one animation node "a" (edges given) after a start edge to it.
std::string withNode(const std::string& node, const std::string& moreData = "")
{
    return R"({"sequenceId":"s","data":{"startNode":"a",)" + moreData + R"("nodes":[)" + node + "]}}";
}

TEST(CharActionAnimSequenceTest, ReadsEveryPartOfADocument)
{
    ContentErrors errors;
    const auto sequence = sequenceOf(R"({"sequenceId":"wave","type":"Building","isOneShot":true,"data":{
        "startEdge":{"destinationId":"a","actions":[{"type":"AttachProp","id":"hat","target":"jt_head"},
                                                    {"type":"PlayBuildingAnim","id":"open"}]},
        "startNode":"ignored",
        "startingEdges":[{"destinationId":"b"},7,{"destinationId":"a","weight":5}],
        "loadEdge":{"destinationId":"b","actions":[{"type":"AttachProp","id":"loadOnly"}]},
        "canInteruptIntro":false,"skipEndingAction":true,"timeoutNodeId":"b",
        "nodes":[
          {"type":"Animation","nodeId":"b","animName":"wave","minLoops":2,"maxLoops":4,"allowRootTransforms":true,
           "edges":[{"destinationId":"a","weight":30},
                    {"destinationId":"b","weight":70,"actions":[{"type":"AttachBuildingProp","id":"flag"},
                                                                {"type":"attachProp","id":"x"},
                                                                {"type":"SetTrailingAABB","numValue":2.7}]}]},
          {"type":"Wait","nodeId":"w","animName":"hold","propAdvancementId":"flag","edges":[{"destinationId":"b"}]},
          {"type":"Walk","nodeId":"k","walkAnimName":"walk","turnAnimName":"turn","edges":[{"destinationId":"b"}]},
          {"type":"Stop","nodeId":"a"}],
        "endEdge":{"actions":[{"type":"PlayPropAnim","id":"hat","target":"spin"}]}}})");

    EXPECT_EQ(sequence->sequenceId(), "wave");
    EXPECT_EQ(sequence->type(), CharAnimSequenceType::Building);
    EXPECT_EQ(sequence->isOneShot(), std::optional<bool>(true));
    EXPECT_FALSE(sequence->canInteruptIntro());
    EXPECT_TRUE(sequence->skipEndingAction());
    EXPECT_EQ(sequence->timeoutNodeId(), "b");
    ASSERT_TRUE(sequence->startEdge());
    EXPECT_EQ(sequence->startEdge()->m_destinationId, "a") << "startNode only fills an empty destination";
    ASSERT_EQ(sequence->startingEdges().size(), 2u) << "elements that are not documents are skipped";
    EXPECT_EQ(sequence->startingEdges()[1].m_weight, 5.0f) << "starting edges are never normalised";
    ASSERT_TRUE(sequence->loadEdge());
    EXPECT_EQ(sequence->loadEdge()->m_destinationId, "b");

    EXPECT_EQ(nodeIds(*sequence), (std::vector<std::string>{"TheEnd", "a", "b", "k", "w"})) << "byte-wise id order";
    const auto& b = dynamic_cast<const CharActionAnimationNode&>(sequence->getNode("b"));
    EXPECT_EQ(b.animationName(), "wave");
    EXPECT_TRUE(b.m_allowRootTransforms);
    EXPECT_EQ(b.m_minLoops, 2);
    EXPECT_EQ(b.m_maxLoops, 4);
    ASSERT_EQ(b.edges().size(), 2u);
    EXPECT_EQ(b.edges()[0].m_weight, 30.0f) << "weights totalling 100 stay as they are";
    EXPECT_EQ(b.edges()[1].m_weight, 70.0f);
    EXPECT_EQ(actionTypes(b.edges()[1]),
              (std::vector<EdgeAnimActionType>{EdgeAnimActionType::AttachBuildingProp, EdgeAnimActionType::SetTrailingAABB}))
        << "an action name in the wrong letter case is dropped; the edge keeps the others";
    EXPECT_EQ(b.edges()[1].m_actions[1].m_numValue, 2) << "a double is truncated toward zero";
    EXPECT_EQ(errors.count("Using unknown EdgeAnimActionType '%s'"), 1);
    EXPECT_EQ(sequence->getNode("w").propAdvancementId(), "flag");
    EXPECT_NE(dynamic_cast<const CharActionWaitNode*>(&sequence->getNode("w")), nullptr);
    EXPECT_EQ(sequence->getNode("k").animationName(), "walk");
    EXPECT_EQ(dynamic_cast<const CharActionWalkNode&>(sequence->getNode("k")).m_turnAnimName, "turn");

    ASSERT_TRUE(sequence->endEdge());
    EXPECT_EQ(sequence->endEdge()->m_destinationId, "TheEnd");
    EXPECT_EQ(actionTypes(*sequence->endEdge()),
              (std::vector<EdgeAnimActionType>{EdgeAnimActionType::StopBuildingAnim, EdgeAnimActionType::PlayPropAnim}))
        << "the start edge plays a building animation";
    const CharActionNode& end = sequence->getNode("TheEnd");
    EXPECT_NE(dynamic_cast<const CharActionBlankNode*>(&end), nullptr) << "no exit animation: a blank end node";
    EXPECT_EQ(end.propAdvancementId(), "hat");
    EXPECT_TRUE(end.edges().empty());

    EXPECT_EQ(sequence->characterPropModelIds(), (std::set<std::string>{"hat"})) << "the load edge does not count";
    EXPECT_EQ(sequence->buildingPropModelIds(), (std::set<std::string>{"flag"}));
}

TEST(CharActionAnimSequenceTest, DefaultsWhereKeysAreMissing)
{
    const auto sequence = sequenceOf(R"({"sequenceId":"bare","type":7,"data":{"loadEdge":{}}})");
    EXPECT_EQ(sequence->type(), CharAnimSequenceType::Character) << "a type that is not a string counts as missing";
    EXPECT_FALSE(sequence->isOneShot().has_value());
    EXPECT_TRUE(sequence->canInteruptIntro());
    EXPECT_FALSE(sequence->skipEndingAction());
    ASSERT_TRUE(sequence->startEdge()) << "always present after reading";
    EXPECT_EQ(sequence->startEdge()->m_destinationId, "");
    EXPECT_EQ(sequence->startEdge()->m_weight, 100.0f);
    EXPECT_FALSE(sequence->loadEdge()) << "an empty load edge document is no load edge";
    EXPECT_FALSE(sequence->endEdge());
    EXPECT_TRUE(sequence->nodes().empty());
}

TEST(CharActionAnimSequenceTest, MalformedDocumentsFailWithTheirMessage)
{
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        {R"({"sequenceId":"x","type":"Robot"})", "Animation sequence 'x' has an invalid type defined"},
        {R"({"sequenceId":"x","type":""})", "Animation sequence 'x' has an invalid type defined"},
        {R"({"sequenceId":"x","data":{"nodes":[{"type":"Dance","nodeId":"a"}]}})",
         "Invalid key/index 'nodeType' with value 'Dance' for container 'MAPPING'"},
        {R"({"sequenceId":"x","data":{"nodes":[{"type":"Blank","edges":[{"destinationId":"a"}]}]}})",
         "CharActionNode is missing a node id."},
        {R"({"sequenceId":"x","data":{"nodes":[{"type":"Animation","nodeId":"a"}]}})",
         "CharActionNode 'a' only has 0 possible edges from config. Expected minimum = 1."},
        {R"({"sequenceId":"x","data":{"nodes":[{"type":"Fly","nodeId":"a","edges":[3]}]}})",
         "CharActionNode 'a' only extracted 0 edges from config. Expected minimum = 1."},
        {R"({"sequenceId":"x","data":{"nodes":[{"type":"Stop","nodeId":"a","edges":[{"destinationId":"a"}]}]}})",
         "CharActionStopNode 'a' should not contain any edges."},
    };
    for (const auto& c : cases) EXPECT_EQ(failureOf([&] { sequenceOf(c.document); }), c.message) << c.document;
}

TEST(CharActionAnimSequenceTest, EdgeListsKeepOnlyDocuments)
{
    const auto sequence = sequenceOf(withNode(R"({"type":"Animation","nodeId":"a","edges":[5,{"destinationId":"s"}]},
        {"type":"Stop","nodeId":"s","edges":[]},{"type":"Stop","nodeId":"t"},{"type":"Blank","nodeId":"u","edges":{"0":{"destinationId":"s"}}})"));
    ASSERT_EQ(sequence->getNode("a").edges().size(), 1u) << "the number passes the count and is then skipped";
    EXPECT_TRUE(sequence->getNode("s").edges().empty()) << "stop nodes with an empty list or none are fine";
    EXPECT_TRUE(sequence->getNode("t").edges().empty());
    EXPECT_EQ(sequence->getNode("u").edges().size(), 1u);
}

TEST(CharActionAnimSequenceTest, AnimationNodeLeadingOnlyToItselfLoopsForEver)
{
    const auto sequence = sequenceOf(withNode(
        R"({"type":"Animation","nodeId":"a","minLoops":3,"maxLoops":5,"edges":[{"destinationId":"a"},{"destinationId":"a"}]},
           {"type":"Animation","nodeId":"b","minLoops":3.9,"maxLoops":5,"edges":[{"destinationId":"b"},{"destinationId":"a"}]})"));
    const auto& a = dynamic_cast<const CharActionAnimationNode&>(sequence->getNode("a"));
    EXPECT_EQ(a.m_minLoops, 2147483647);
    EXPECT_EQ(a.m_maxLoops, 2147483647);
    const auto& b = dynamic_cast<const CharActionAnimationNode&>(sequence->getNode("b"));
    EXPECT_EQ(b.m_minLoops, 3);
    EXPECT_EQ(b.m_maxLoops, 5);
}

TEST(CharActionAnimSequenceTest, TheEnding)
{
    const struct {
        const char* data;
        bool hasEnd;
        const char* endId;
        const char* exitAnim;  // null: a blank end node
        bool stopsBuildingAnim;
    } cases[] = {
        {R"("startNode":"a")", false, "", nullptr, false},
        {R"("startNode":"a","endEdge":{})", false, "", nullptr, false},
        {R"("exitAnim":"bow")", true, "TheEnd", "bow", false},
        {R"("endEdge":{"weight":20},"nodes":[{"type":"Stop","nodeId":"TheEnd"}])", true, "TheEnd1", nullptr, false},
        {R"("exitAnim":"bow","nodes":[{"type":"Stop","nodeId":"TheEnd"},{"type":"Stop","nodeId":"TheEnd1"}])", true,
         "TheEnd11", "bow", false},
        {R"("exitAnim":"bow","startingEdges":[{"actions":[{"type":"PlayBuildingAnim"}]}],
            "loadEdge":{"actions":[{"type":"PlayBuildingAnim"}]})",
         true, "TheEnd", "bow", false},
        {R"("exitAnim":"bow","nodes":[{"type":"Blank","nodeId":"n","edges":[{"actions":[{"type":"PlayBuildingAnim"}]}]}])",
         true, "TheEnd", "bow", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const auto sequence = sequenceOf(std::string(R"({"sequenceId":"e","data":{)") + c.data + "}}");
        ASSERT_EQ(sequence->endEdge() != nullptr, c.hasEnd);
        if (!c.hasEnd) {
            EXPECT_EQ(sequence->findNode("TheEnd"), nullptr);
            continue;
        }
        const CharActionEdge& edge = *sequence->endEdge();
        EXPECT_EQ(edge.m_destinationId, c.endId);
        EXPECT_EQ(edge.hasAction(EdgeAnimActionType::StopBuildingAnim), c.stopsBuildingAnim);
        const CharActionNode& end = sequence->getNode(c.endId);
        EXPECT_TRUE(end.edges().empty());
        if (c.exitAnim) {
            const auto& animation = dynamic_cast<const CharActionAnimationNode&>(end);
            EXPECT_EQ(animation.animationName(), c.exitAnim);
            EXPECT_TRUE(animation.m_allowRootTransforms);
            EXPECT_EQ(animation.m_minLoops, 1);
            EXPECT_EQ(animation.m_maxLoops, 1);
        } else {
            EXPECT_NE(dynamic_cast<const CharActionBlankNode*>(&end), nullptr);
        }
    }
    const auto onlyExit = sequenceOf(R"({"sequenceId":"e","data":{"exitAnim":"bow"}})");
    EXPECT_EQ(onlyExit->endEdge()->m_weight, 100.0f);
    EXPECT_TRUE(onlyExit->endEdge()->m_actions.empty());
}

TEST(CharActionAnimSequenceTest, WeightsAreNormalisedPerNode)
{
    const auto sequence = sequenceOf(withNode(
        R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"a"},{"destinationId":"b"},{"destinationId":"c"}]},
           {"type":"Blank","nodeId":"z","edges":[{"destinationId":"ghost","weight":0},{"destinationId":"ghost2","weight":0}]})"));
    for (const CharActionEdge& edge : sequence->getNode("a").edges())
        EXPECT_FLOAT_EQ(edge.m_weight, 100.0f * (100.01f / 300.0f));
    for (const CharActionEdge& edge : sequence->getNode("z").edges()) EXPECT_EQ(edge.m_weight, 0.0f);

    seqtest::ScriptedDraws draws({0.0f, 50.0f, 99.9f});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(&sequence->getNode("z").pickEdge(), &sequence->getNode("z").edges()[0]) << "zero weights: the first";

    CharActionBlankNode node("n");
    ContentErrors errors;
    node.addEdge(CharActionEdge(""));
    EXPECT_EQ(errors.count("CharActionNode '%s' ignoring adding empty id edge."), 1);
    EXPECT_TRUE(node.edges().empty());
    CharActionEdge heavy("x");
    heavy.m_weight = 30.0f;
    node.addEdge(std::move(heavy));
    EXPECT_FLOAT_EQ(node.edges()[0].m_weight, 100.01f);
    node.addEdge(CharActionEdge("y"));
    EXPECT_FLOAT_EQ(node.edges()[0].m_weight + node.edges()[1].m_weight, 100.01f);
}

TEST(CharActionAnimSequenceTest, WeightedChoiceWalksTheRunningSum)
{
    const auto sequence = sequenceOf(withNode(
        R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"one","weight":30},{"destinationId":"two","weight":70}]})",
        R"("startingEdges":[{"destinationId":"p"},{"destinationId":"q"},{"destinationId":"r"}],
           "endEdge":{"actions":[]},)"));
    const auto& edges = sequence->getNode("a").edges();
    const struct {
        float draw;
        const char* destination;
    } cases[] = {{0.0f, "one"}, {29.9f, "one"}, {30.0f, "two"}, {99.99f, "two"}};
    for (const auto& c : cases) {
        seqtest::ScriptedDraws draws({c.draw});
        EXPECT_EQ(AnimSequenceUtils::pickWeightedEdge(edges).m_destinationId, c.destination) << c.draw;
    }
    std::vector<CharActionEdge> light;
    light.emplace_back("low").m_weight = 10.0f;
    light.emplace_back("high").m_weight = 20.0f;
    {
        seqtest::ScriptedDraws draws({25.0f, 95.0f});
        EXPECT_EQ(AnimSequenceUtils::pickWeightedEdge(light).m_destinationId, "high");
        EXPECT_EQ(AnimSequenceUtils::pickWeightedEdge(light).m_destinationId, "low") << "past the sum: the first";
    }
    {
        seqtest::ScriptedDraws draws({0.0f, 45.0f, 99.99f});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(AnimSequenceUtils::pickWeightedEdge(sequence->startingEdges()).m_destinationId, "p")
                << "three starting edges of weight 100: always the first";
    }
    EXPECT_EQ(failureOf([] { AnimSequenceUtils::pickWeightedEdge({}); }), "No edges found");
    EXPECT_EQ(failureOf([&] { sequence->getNode("TheEnd").pickEdge(); }), "No edges found");
}

TEST(CharActionAnimSequenceTest, LookupsOfNodesAndEdges)
{
    const auto sequence = sequenceOf(withNode(R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"b"},{"destinationId":"b","weight":5}]})"));
    EXPECT_EQ(sequence->findNode("nope"), nullptr);
    EXPECT_EQ(failureOf([&] { sequence->getNode("nope"); }), "Trying to get non-existent node 'nope' in sequence 's'");
    const CharActionNode& a = sequence->getNode("a");
    EXPECT_EQ(&a.getEdge("b"), &a.edges()[0]) << "the first edge to the destination";
    EXPECT_EQ(failureOf([&] { a.getEdge("c"); }), "Trying to get non-existent edge with destination 'c' for node 'a'");
    EXPECT_TRUE(a.allEdgesLeadTo("b"));
    EXPECT_FALSE(a.allEdgesLeadTo("a"));
    EXPECT_TRUE(CharActionStopNode("s").allEdgesLeadTo("anything"));
}

TEST(CharActionAnimSequenceTest, ValidatingReachableNodes)
{
    const struct {
        const char* nodes;
        int result;
    } cases[] = {
        {R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"TheEnd"}]})", 0},
        {R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"b"}]},{"type":"Blank","nodeId":"b","edges":[{"destinationId":"b"}]})", 1},
        {R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"b"}]},{"type":"Blank","nodeId":"b","edges":[{"destinationId":"a"}]})", 2},
        {R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"TheEnd"},{"destinationId":"s"}]},{"type":"Stop","nodeId":"s"})", 3},
        {R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"TheEnd"},{"destinationId":"ghost","weight":0}]})", 0},
    };
    for (const auto& c : cases) {
        const auto sequence = sequenceOf(withNode(c.nodes, R"("exitAnim":"bow",)"));
        EXPECT_EQ(sequence->validateReachableNodes(), c.result) << c.nodes;
    }
    const auto broken = sequenceOf(withNode(R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"ghost"}]})"));
    EXPECT_EQ(failureOf([&] { broken->validateReachableNodes(); }), "Trying to get non-existent node 'ghost' in sequence 's'");
}

TEST(CharActionAnimSequenceTest, BuildingInCode)
{
    ContentErrors errors;
    CharActionAnimSequence sequence;
    EXPECT_FALSE(sequence.startEdge());
    sequence.setSequenceId("made");
    sequence.setStartEdge(std::make_unique<CharActionEdge>("a"));
    auto a = std::make_unique<CharActionBlankNode>("a");
    a->addEdge(CharActionEdge("end"));
    const CharActionNode* first = a.get();
    sequence.addNode(std::move(a));
    sequence.addNode(std::make_unique<CharActionStopNode>("end"));
    sequence.addNode(std::make_unique<CharActionStopNode>(""));
    sequence.addNode(std::make_unique<CharActionStopNode>("a"));
    EXPECT_EQ(errors.count("CharActionAnimSequence '%s' ignoring adding empty id node."), 1);
    EXPECT_EQ(errors.count("CharActionAnimSequence '%s' already has node for id = '%s'"), 1);
    EXPECT_EQ(&sequence.getNode("a"), first) << "the node already present stays";
    EXPECT_EQ(sequence.validateReachableNodes(), 3);

    const auto duplicate = sequenceOf(withNode(R"({"type":"Blank","nodeId":"a","edges":[{"destinationId":"x"}]},
                                                   {"type":"Stop","nodeId":"a"})"));
    EXPECT_EQ(duplicate->getNode("a").edges().size(), 1u) << "a read sequence keeps the first node of an id";
}

TEST(CharActionAnimSequenceTest, FactoryReadsOnFirstRequestAndSharesTheSequence)
{
    seqtest::loadSequences(R"({"good":{"sequenceId":"good","data":{"startNode":"a","nodes":[{"type":"Stop","nodeId":"a"}]}},
                               "bad":{"sequenceId":"bad","data":{"nodes":[{"type":"Stop"}]}}})",
                           "{}");
    CharAnimSequenceFactory& factory = CharAnimSequenceFactory::instance();
    EXPECT_TRUE(factory.hasConfig("good"));
    EXPECT_FALSE(factory.hasConfig("walk"));
    const auto good = factory.get("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->startEdge()->m_destinationId, "a");
    EXPECT_EQ(factory.get("good"), good) << "read once, then shared";
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(failureOf([&] { factory.get("bad"); }), "CharActionNode is missing a node id.")
            << "a record that fails to read is never kept half-read";
    EXPECT_EQ(failureOf([&] { factory.get("absent"); }), "Config empty for id absent in CharAnimSequence");
}

// Animation files as the play-sprite layer would answer them.
class FakeAnimationFiles : public AnimationConfigFiles {
public:
    bool filesFor(const std::string& name, std::string& fileName, std::vector<std::string>&) const override
    {
        if (name.empty() || name == "unknown") return false;
        fileName = name + ".anim";
        return true;
    }
};

class SequenceAssetsTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        modeltest::addModelConfigs(R"({"hat":{"name":"hat","jsonData":[{"mesh":"hat.obj","neededTextures":["felt.png"]}]}})");
        AnimationConfigFiles::install(&files);
    }
    void TearDown() override
    {
        AnimationConfigFiles::install(nullptr);
        ViewTest::TearDown();
    }
    FakeAnimationFiles files;
};

TEST_F(SequenceAssetsTest, CollectsNamesAndFilesOfEveryEdgeButTheLoadEdge)
{
    const auto sequence = sequenceOf(R"({"sequenceId":"c","data":{
        "startEdge":{"destinationId":"a","actions":[{"type":"AttachProp","id":"hat"},{"type":"PlayPropAnim","id":"hat","target":"spin"}]},
        "startingEdges":[{"destinationId":"a","actions":[{"type":"AttachCamProp","id":"cam"}]}],
        "loadEdge":{"destinationId":"a","actions":[{"type":"AttachProp","id":"loadHat"},{"type":"PlayPropAnim","target":"loadSpin"}]},
        "exitAnim":"bow",
        "endEdge":{"actions":[{"type":"PlayCamPropAnimation","id":"cam","target":"zoom"}]},
        "nodes":[{"type":"Animation","nodeId":"a","animName":"idle","edges":[{"destinationId":"a","actions":[
                    {"type":"RemoveProp","id":"hat"},{"type":"PlayBuildingPropAnim","id":"flag","target":"flap"}]}]},
                 {"type":"Walk","nodeId":"w","walkAnimName":"walk","edges":[{"destinationId":"a"}]}]}})");
    std::set<std::string> models, animations, spare;
    sequence->collectAssetNames(models, animations, spare);
    EXPECT_EQ(models, (std::set<std::string>{"cam", "hat"}));
    EXPECT_EQ(animations, (std::set<std::string>{"bow", "idle", "spin", "zoom"}));
    EXPECT_TRUE(spare.empty());

    std::set<std::string> needed;
    sequence->collectAssetFiles(needed);
    EXPECT_EQ(needed, (std::set<std::string>{"bow.anim", "felt.png", "hat.obj", "idle.anim", "spin.anim", "zoom.anim"}))
        << "the camera prop has no model configuration";
}

}  // namespace
