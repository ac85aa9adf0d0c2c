#include <atomic>
#include <chrono>
#include <thread>

#include "3d/Bundle3DData.h"
#include "3d/Mesh.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheManager.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "support/LocalHttpServer.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"
#include "view/Model3DNotes.h"
#include "ModelTestSupport.h"
#include "ViewTestSupport.h"

using namespace Vrn;

namespace {

TestSupport::LocalHttpServer::Reply reply(const std::string& body)
{
    return {200, body, "\"" + StringUtils::md5Hex(body) + "\"", 0};
}

struct Listener : Lifetime {
    std::vector<Model3DDownloadResult> results;
    int loadedNotes = 0;
    int levelNotes = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Notes the thread that reads the mesh file.
struct WatchedModel : Model3D {
    bool loadFromFile(const std::string& path, sg::NodeDataList* nodes, sg::MeshDataList* meshes,
                      sg::MaterialDataList* materials) override
    {
        readOn = std::this_thread::get_id();
        return Model3D::loadFromFile(path, nodes, meshes, materials);
    }
    std::atomic<std::thread::id> readOn{};
};

class ModelLoadTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        modeltest::installShaderSources();
        FileCacheManager& files = FileCacheManager::getInstance();
        viewtest::writePng("served.png", 4, 4, 10, 200, 10);
        std::string png;
        files.readFile(png, "served.png");
        for (const char* name : {"served.png", "far.obj", "farwood.png", "Far.sg.vert", "Far.sg.frag", "lostwood.png"})
            files.removeFile(name);
        modeltest::loadSections();
        http.set("far.obj", reply("v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0 0.5 0\nvt 0 0\nvt 1 0\nvt 0.5 1\nf 1/1 2/2 3/3\n"));
        http.set("farwood.png", reply(png));
        http.set("Far.sg.vert", reply(modeltest::kTintVertex));
        http.set("Far.sg.frag", reply(modeltest::kTintFragment));
        http.set("lostwood.png", {404, "", "", 0});
        modeltest::addShaderRecord("far", "Far.sg.vert", "Far.sg.frag");
        modeltest::addModelConfigs(R"({
          "far":{"name":"far","jsonData":[{"mesh":"far.obj","neededTextures":["farwood.png"],
              "materials":[{"nodeName":"","shaderName":"far","stringIds":["tex1"],"stringValues":["farwood.png"],
                            "vec3Ids":["tint"],"vec3Values":[[1,1,1]]}]}]},
          "levels":{"name":"levels","jsonData":[{"mesh":"far.obj"},{"mesh":"shed0.obj"}]},
          "lost":{"name":"lost","jsonData":[{"mesh":"far.obj","neededTextures":["lostwood.png"]}]}})");
    }
    bool runUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 1500 && !condition(); ++i) {
            Download::detail::getQueue().step();
            tick(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    TestSupport::LocalHttpServer& http = modeltest::loopbackServer();
};

TEST_F(ModelLoadTest, LoadsThroughDownloadsAndTheWorker)
{
    Listener listener;
    const int hitsBefore = http.hits("far.obj");
    Notif::NC<Notif::Generic>::instance().subscribe<Model3DLoadedNote>(
        LifetimeCallback<void(const Model3DLoadedNote&)>([](Listener& l, const Model3DLoadedNote&) { ++l.loadedNotes; }, listener));
    Model3D* model = Model3D::createAsync(
        Model3DConfigFactory::instance().configForName("far"),
        Model3D::Completion([](Listener& l, Model3D*, Model3DDownloadResult result) { l.results.push_back(result); }, listener));
    ASSERT_NE(model, nullptr);
    model->retain();
    EXPECT_EQ(model->loadState(), Model3D::Downloading);
    ASSERT_TRUE(runUntil([&] { return !listener.results.empty(); }));
    EXPECT_EQ(listener.results, std::vector<Model3DDownloadResult>{Success});
    EXPECT_EQ(listener.loadedNotes, 1);
    EXPECT_EQ(model->loadState(), Model3D::Loaded);
    EXPECT_EQ(http.hits("far.obj") - hitsBefore, 1);
    ASSERT_GT(model->getMeshCount(), 0u);
    sg::Mesh* mesh = model->getMeshAt(0);
    EXPECT_EQ(mesh->getGLProgramState()->getGLProgram(), sg::GLProgramCache::getInstance()->getProgram("far"))
        << "the downloaded shader files were compiled";
    ASSERT_NE(mesh->getTexture(), nullptr);
    EXPECT_TRUE(model->isVisible());
    for (int i = 0; i < 20; ++i) tick(0.016f);
    EXPECT_EQ(listener.results.size(), 1u) << "one completion";

    Model3D* second = Model3D::createAsync(Model3DConfigFactory::instance().configForName("far"), {});
    second->retain();
    ASSERT_TRUE(runUntil([&] { return second->loadState() == Model3D::Loaded; }));
    EXPECT_EQ(second->getMeshAt(0)->getMeshIndexData(), mesh->getMeshIndexData()) << "the model cache is shared";
    second->release();
    model->release();
}

TEST_F(ModelLoadTest, TheMeshFileIsReadOnTheWorker)
{
    modeltest::writeMeshFile("solo.obj", {"solo"});
    modeltest::addModelConfigs(R"({"solo":{"name":"solo","jsonData":[{"mesh":"solo.obj"}]}})");
    Listener listener;
    auto* model = new WatchedModel();
    model->loadModel(Model3DConfigFactory::instance().configForName("solo"),
                     Model3D::Completion([](Listener& l, Model3D*, Model3DDownloadResult r) { l.results.push_back(r); }, listener));
    EXPECT_EQ(model->loadState(), Model3D::Reading);
    ASSERT_TRUE(runUntil([&] { return !listener.results.empty(); }));
    EXPECT_NE(model->readOn.load(), std::thread::id());
    EXPECT_NE(model->readOn.load(), std::this_thread::get_id());
    EXPECT_EQ(model->loadState(), Model3D::Loaded);
    model->release();
}

TEST_F(ModelLoadTest, PreloadingFillsTheCachesAndReportsFailures)
{
    viewtest::ContentErrors errors;
    const int before = http.hits("far.obj");
    EXPECT_TRUE(Model3D::preload(Model3DConfigFactory::instance().configForName("far")));
    ASSERT_TRUE(runUntil([&] { return FileCacheManager::getInstance().isCached("far.obj") && http.hits("far.obj") > before; }));
    for (int i = 0; i < 50; ++i) tick(0.016f);
    EXPECT_EQ(errors.count("Failed to preload Model3D. [id=%s]"), 0);
    EXPECT_TRUE(Model3D::preload(Model3DConfigFactory::instance().configForName("lost")));
    ASSERT_TRUE(runUntil([&] { return errors.count("Failed to preload Model3D. [id=%s]") == 1; }));
}

TEST_F(ModelLoadTest, AMissingTextureHidesTheModel)
{
    Listener listener;
    Model3D* model = Model3D::createAsync(
        Model3DConfigFactory::instance().configForName("lost"),
        Model3D::Completion([](Listener& l, Model3D*, Model3DDownloadResult result) { l.results.push_back(result); }, listener));
    model->retain();
    ASSERT_TRUE(runUntil([&] { return !listener.results.empty(); }));
    EXPECT_EQ(listener.results, std::vector<Model3DDownloadResult>{TextureFailed});
    EXPECT_FALSE(model->isVisible());
    EXPECT_EQ(model->loadState(), Model3D::Loaded) << "the mesh itself loaded";
    model->release();
}

TEST_F(ModelLoadTest, AChangedLevelLoadsThroughTheSamePath)
{
    modeltest::writeMeshFile("shed0.obj", {"roof"});
    Listener listener;
    Notif::NC<Notif::Generic>::instance().subscribe<Model3DLODUpdated>(
        LifetimeCallback<void(const Model3DLODUpdated&)>([](Listener& l, const Model3DLODUpdated&) { ++l.levelNotes; }, listener));
    auto* model = new Model3D();
    model->setFixedLodLevel(0);
    model->loadModel(Model3DConfigFactory::instance().configForName("levels"),
                     Model3D::Completion([](Listener& l, Model3D*, Model3DDownloadResult r) { l.results.push_back(r); }, listener));
    ASSERT_TRUE(runUntil([&] { return listener.results.size() == 1; }));
    EXPECT_EQ(model->currentLodLevel(), 0);
    EXPECT_EQ(listener.levelNotes, 0);

    model->setFixedLodLevel(1);
    model->updateLod();
    ASSERT_TRUE(runUntil([&] { return listener.results.size() == 2; }));
    EXPECT_EQ(model->currentLodLevel(), 1);
    EXPECT_EQ(listener.levelNotes, 1);
    EXPECT_EQ(model->getMeshAt(0)->getName(), "roof");
    model->release();
}

}  // namespace
