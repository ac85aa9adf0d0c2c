#include "PlaySpriteTestSupport.h"

#include <chrono>
#include <thread>

#include "2d/Camera.h"
#include "3d/Sprite3D.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "common/Base64.h"
#include "common/JsonMap.h"
#include "core/BinaryConfiguration.h"
#include "core/DeviceConfig.h"
#include "core/Download/DownloadQueue.h"
#include "deco/Animation3DFactory.h"
#include "renderer/TextureCache.h"
#include "view/Model3DConfigFactory.h"
#include "view/ModelTestSupport.h"

namespace DecoTest {
namespace {

const char* const kIdentity = "[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]";

// Joints but no mesh: the box of the loaded model is empty.
std::string hollowBundle()
{
    return std::string(R"({"version": "0.3", "meshes": [], "materials": [],
      "nodes": [{"id": "jt_all_bind", "skeleton": true, "transform": )") +
           kIdentity + "}]}";
}

const char* const kModels = R"({
  "hero": {"name": "hero", "jsonData": [{"mesh": "hero.c3t", "boundingBox": [-10, 0, -1, 10, 32.2, 1],
      "materials": [{"nodeName": "body", "shaderName": "tint", "stringIds": ["tex1"], "stringValues": ["wood"],
                     "vec3Ids": ["tint"], "vec3Values": [[1, 1, 1]]}]}]},
  "heroFlipped": {"name": "heroFlipped", "jsonData": [{"mesh": "hero.c3t", "boundingBox": [-10, 0, -1, 10, 32.2, 1]}]},
  "unboxed": {"name": "unboxed", "jsonData": [{"mesh": "hero.c3t"}]},
  "hollow": {"name": "hollow", "jsonData": [{"mesh": "hollow.c3t", "boundingBox": [-1, 0, -1, 1, 1, 1]}]},
  "hat": {"name": "hat", "jsonData": [{"mesh": "hat.obj"}]},
  "plume": {"name": "plume", "jsonData": [{"mesh": "plume.obj"}]},
  "cape": {"name": "cape", "jsonData": [{"mesh": "cape.obj"}]}})";

}  // namespace

Hero::Hero(const std::string& json)
{
    readJson(Vrn::JsonMap(json));
    if (m_modelName.empty()) m_modelName = "hero";
}

void SpriteStage::SetUp()
{
    ViewTest::SetUp();
    modeltest::installShaderSources();
    modeltest::loadSections();
    modeltest::writeTextures();
    viewtest::writeCacheFile("hero.c3t", modeltest::figureBundle());
    viewtest::writeCacheFile("hollow.c3t", hollowBundle());
    modeltest::writeMeshFile("hat.obj", {"hat"});
    modeltest::writeMeshFile("cape.obj", {"cape"});
    loadConfiguration(R"({"spin": {"name": "spin", "fileName": "hero.c3t", "animName": "walk"}})");
    Vrn::DeviceConfig::getInstance().lodCutoff = INT_MAX;
    area = new Area();
    area->camera = makeCamera();
}

void SpriteStage::TearDown()
{
    // The test's entities are gone: loads still running end with the cleanup, and a texture
    // still loading holds its sprite, which must not outlive the test.
    area->removeAllChildNodesWithCleanup(true);
    waitFor([] { return sg::Director::getInstance()->getTextureCache()->getOutstanding() == 0; });
    area->release();
    Vrn::DeviceConfig::getInstance().lodCutoff = INT_MAX;
    ViewTest::TearDown();
}

sg::Camera* SpriteStage::makeCamera()
{
    sg::Camera* camera = sg::Camera::make();
    camera->initOrthographic(1000.0f, 1000.0f, -1000.0f, 1000.0f);
    area->attachChild(camera);
    moveCamera(camera, 0.0f, 0.0f);
    return camera;
}

void SpriteStage::moveCamera(sg::Camera* camera, float x, float y)
{
    camera->setPosition3D(sg::Vec3(x - 500.0f, y - 500.0f, 0.0f));
    camera->currentViewMatrix();
}

bool SpriteStage::runUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 1500 && !condition(); ++i) {
        Vrn::Download::detail::getQueue().step();
        tick(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

void SpriteStage::loadConfiguration(const std::string& animationRecords)
{
    Vrn::BinaryConfiguration& configuration = Vrn::BinaryConfiguration::getInstance();
    configuration.clear();
    configuration.addData(Vrn::base64Encode(
        modeltest::bsonOf(std::string("{\"3DModelConfig\":") + kModels + ",\"Animation3D\":" + animationRecords + "}")));
    Vrn::Model3DConfigFactory::instance().reload();
    Vrn::Animation3DFactory::instance().reload();
}

}  // namespace DecoTest
