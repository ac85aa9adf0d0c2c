#include "PlaySpriteTestSupport.h"

#include <chrono>
#include <thread>

#include "2d/Camera.h"
#include "3d/Sprite3D.h"
#include "base/Ref.h"
#include "common/Base64.h"
#include "common/JsonMap.h"
#include "core/BinaryConfiguration.h"
#include "core/DeviceConfig.h"
#include "core/Download/DownloadQueue.h"
#include "deco/Animation3DFactory.h"
#include "view/Model3DConfigFactory.h"
#include "view/ModelTestSupport.h"

namespace DecoTest {
namespace {

const char* const kIdentity = "[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]";

// A quad on the node "body" over x -10..10, y 0..32.2, the joints "jt_all_bind" (root) and
// "jt_hat_bind" (40 up, above the quad), and the clip "walk": one second in which the root moves 200 along z.
std::string heroBundle()
{
    return std::string(R"({"version": "0.3",
      "meshes": [{"attributes": [
          {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
          {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"}],
        "vertices": [-10,0,0, 0,0,  10,0,0, 1,0,  10,32.2,0, 1,1,  -10,32.2,0, 0,1],
        "parts": [{"id": "body", "indices": [0, 1, 2, 0, 2, 3]}]}],
      "materials": [{"id": "m"}],
      "nodes": [
        {"id": "jt_all_bind", "skeleton": true, "transform": )") +
           kIdentity + R"(,
         "children": [{"id": "jt_hat_bind", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,40,0,1]}]},
        {"id": "body", "transform": [], "parts": [{"meshpartid": "body", "materialid": "m"}]}],
      "animations": [{"id": "walk", "length": 1, "bones": [
        {"boneId": "jt_all_bind", "keyframes": [
          {"keytime": 0, "translation": [0, 0, 0], "rotation": [0, 0, 0, 1]},
          {"keytime": 1, "translation": [0, 0, 200], "rotation": [0, 0, 0, 1]}]}]}]})";
}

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
    viewtest::writeCacheFile("hero.c3t", heroBundle());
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
    area->removeAllChildNodesWithCleanup(true);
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
