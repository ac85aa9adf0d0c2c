#pragma once
// The building sprites' stage: the game stage with the model tests' shaders, materials and
// textures, a scaffold and three building models (one with a touch box), an orthographic camera over the origin on a
// play-area stand-in (seeing x and y from -500 to 500 and depths -5000 to 5000, where buildings
// at the first tiles stand), and the stepping of model loads.

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../../view/ModelTestSupport.h"
#include "2d/Camera.h"
#include "2d/Node.h"
#include "GameDisplayStage.h"
#include "base/Director.h"
#include "core/Download/DownloadQueue.h"
#include "deco/PlaySpriteHost.h"
#include "renderer/TextureCache.h"

namespace displaytest {

// The play area as the sprites see it: a node that answers a camera.
class Area : public sg::Node, public Vrn::PlaySpriteHost {
public:
    sg::Camera* getCamera() override { return camera; }
    sg::Camera* camera = nullptr;
};

class BuildingSpriteStage : public GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        modeltest::installShaderSources();
        modeltest::writeShader("Scaffold.sg.frag",
                               "uniform float xScale;\nuniform float zScale;\nuniform int u_animated;\n"
                               "void main() { gl_FragColor = vec4(xScale, zScale, float(u_animated), 1.0); }\n");
        modeltest::loadSections();
        modeltest::addShaderRecord("scaffold", "Tint.sg.vert", "Scaffold.sg.frag");
        modeltest::writeTextures();
        // The scaffold: one triangle 80 wide and 80 tall standing on its base.
        viewtest::writeCacheFile("scaffold.obj", "v -40 0 0\nv 40 0 0\nv 0 80 0\nvt 0 0\nvt 1 0\nvt 0.5 1\nvn 0 0 1\n"
                                                 "g ConstructionBuilding_buildingMesh1\nf 1/1/1 2/2/1 3/3/1\n");
        modeltest::writeMeshFile("hut.obj", {"wall", "glass", "door_hiddenAnimLight"});
        modeltest::writeMeshFile("smoke.obj", {"puff"});
        modeltest::writeMeshFile("lamp.obj", {"door_hiddenAnimLight"});
        // A quad on the node "body" with the joints "jt_all_bind" > "jt_A_door".
        viewtest::writeCacheFile("rig.c3t", R"({"version": "0.3",
          "meshes": [{"attributes": [
              {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
              {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"}],
            "vertices": [-1,0,0, 0,0,  1,0,0, 1,0,  1,2,0, 1,1,  -1,2,0, 0,1],
            "parts": [{"id": "body", "indices": [0, 1, 2, 0, 2, 3]}]}],
          "materials": [{"id": "m"}],
          "nodes": [
            {"id": "jt_all_bind", "skeleton": true, "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1],
             "children": [{"id": "jt_A_door", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,1,0,1]}]},
            {"id": "body", "transform": [], "parts": [{"meshpartid": "body", "materialid": "m"}]}]})");
        modeltest::addModelConfigs(R"({
            "b_Construction_skin_L1": {"name": "b_Construction_skin_L1", "jsonData": [{"mesh": "scaffold.obj",
                "boundingBox": [-1, 0, -1, 1, 1, 1],
                "materials": [{"nodeName": "ConstructionBuilding_buildingMesh1", "shaderName": "scaffold"}]}]},
            "hutModel": {"name": "hutModel", "jsonData": [{"mesh": "hut.obj", "boundingBox": [-1, 0, -1, 1, 2, 1],
                "materials": [{"nodeName": "wall", "shaderName": "tint"}, {"nodeName": "glass", "shaderName": "tint"},
                              {"nodeName": "door_hiddenAnimLight", "shaderName": "tint"}]}]},
            "kioskModel": {"name": "kioskModel", "jsonData": [{"mesh": "hut.obj", "boundingBox": [-1, 0, -1, 1, 2, 1],
                "touchAABB": [-3, 0, -3, 3, 9, 3], "neededTextures": ["wood.png"],
                "materials": [{"nodeName": "wall", "shaderName": "tint"}]}]},
            "lampModel": {"name": "lampModel", "jsonData": [{"mesh": "lamp.obj", "boundingBox": [-1, 0, -1, 1, 1, 1],
                "materials": [{"nodeName": "door_hiddenAnimLight", "shaderName": "tint"}]}]},
            "rigModel": {"name": "rigModel", "jsonData": [{"mesh": "rig.c3t", "boundingBox": [-1, 0, -1, 1, 2, 1]}]},
            "smokeModel": {"name": "smokeModel", "jsonData": [{"mesh": "smoke.obj", "boundingBox": [-1, 0, -1, 1, 1, 1]}]}})");
        area = new Area();
        area->camera = sg::Camera::make();
        area->camera->initOrthographic(1000.0f, 1000.0f, -5000.0f, 5000.0f);
        area->attachChild(area->camera);
        area->camera->setPosition3D(sg::Vec3(-500.0f, -500.0f, 0.0f));
        area->camera->currentViewMatrix();
        scene->attachChild(area);
    }
    void TearDown() override
    {
        area->removeAllChildNodesWithCleanup(true);
        waitFor([] { return sg::Director::getInstance()->getTextureCache()->getOutstanding() == 0; });
        area->detachFromParentWithCleanup(true);
        area->release();
        GameStage::TearDown();
    }

    // Steps for a while, so that loads that were started finish.
    void settle()
    {
        int frames = 0;
        runUntil([&] { return ++frames > 60; });
    }

    Area* area = nullptr;
};

}  // namespace displaytest
