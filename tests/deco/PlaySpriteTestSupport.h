#pragma once
// Stage of the play-sprite tests: the view tests' GL stage and game interface, a play-area
// stand-in whose camera the test sets, a tiled entity with its own position, and a small test
// bundle: "hero" (a quad 20 wide and 32.2 tall on the node "body", with the joints
// "jt_all_bind" and "jt_hat_bind" below it and the clip "walk"), the props "hat" and "cape"
// (one mesh each), "plume" (no file anywhere) and "hollow" (a model whose box
// is empty once loaded).

#include <functional>
#include <string>

#include "2d/Node.h"
#include "DecoFixtures.h"
#include "deco/PlaySpriteHost.h"
#include "model/ModelFixtures.h"
#include "view/ViewTestSupport.h"

namespace sg {
class Camera;
}

namespace DecoTest {

// The play area as the sprites see it: a node that answers a camera.
class Area : public sg::Node, public Vrn::PlaySpriteHost {
public:
    sg::Camera* getCamera() override { return camera; }
    sg::Camera* camera = nullptr;
};

// A tiled entity with models.
class Hero : public Tile {
public:
    explicit Hero(const std::string& json = "{}");
};

class SpriteStage : public viewtest::ViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An orthographic camera that sees world x and y from -500 to 500 (all depths).
    sg::Camera* makeCamera();
    // Moves the camera; its frustum follows at once.
    static void moveCamera(sg::Camera* camera, float x, float y);
    // Steps downloads, the task pool's completions and the scheduler until the condition holds.
    bool runUntil(const std::function<bool()>& condition);
    // The binary configuration: the test bundle's model records plus these "Animation3D" records.
    static void loadConfiguration(const std::string& animationRecords = "{}");

    ModelTest::TestGame game;
    Area* area = nullptr;  // retained; its camera sees the origin
};

}  // namespace DecoTest
