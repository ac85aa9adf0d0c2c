// Camera records, making cameras of a record's class, and the per-flag camera registry.

#include <gtest/gtest.h>

#include <memory>

#include "CameraManager.h"
#include "PlayAreaFixture.h"
#include "2d/Camera.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "support/LogCapture.h"
#include "view/ArcBallCamera.h"

using namespace Vrn;
using PlayAreaTest::failure;
using PlayAreaTest::section;

namespace {

class CameraManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sg::Director::getInstance()->setWindowSize(sg::Size(1024.0f, 768.0f));
        load(R"([{"id": "mainCam", "class": "ArcBall", "minZoom": 10, "maxZoom": 90},
                 {"id": "cutCam", "class": "CutScene", "fov": 40, "minZoom": 1, "maxZoom": 2},
                 {"id": "otherCam", "class": "ArcBall"},
                 {"id": "lowerCam", "class": "arcball"},
                 {"id": "noClassCam", "fov": 30}])");
        m_root = sg::Node::make();
        m_root->retain();
    }
    void TearDown() override
    {
        load("[]");
        drain();
        m_root->release();
        ConfigurationSet::getInstance().clear();
    }

    static void load(const std::string& json)
    {
        section("CameraInfo", json);
        CameraManager::instance().reload();
    }
    static void drain() { sg::ReleasePoolStack::getInstance()->topPool()->drain(); }
    // A camera of the record, held by the root.
    sg::Camera* attached(const std::string& id)
    {
        sg::Camera* camera = CameraManager::instance().createCamera(id);
        m_root->attachChild(camera);
        return camera;
    }

    sg::Node* m_root = nullptr;
};

CameraInfo read(const std::string& json)
{
    CameraInfo info;
    info.initFromJson(JsonMap(json));
    return info;
}

}  // namespace

TEST(CameraInfoTest, DefaultsSnapRangeAndFadeFactor)
{
    const CameraInfo plain = read(R"({"class": "ArcBall"})");
    EXPECT_EQ(plain.className, "ArcBall");
    EXPECT_FLOAT_EQ(plain.fov, 25.0f);
    EXPECT_FLOAT_EQ(plain.nearPlane, 200.0f);
    EXPECT_FLOAT_EQ(plain.farPlane, 80200.0f);
    EXPECT_FLOAT_EQ(plain.minZoom, 22.0f);
    EXPECT_FLOAT_EQ(plain.maxZoom, 180.0f);
    EXPECT_FLOAT_EQ(plain.minSnap, 22.0f);
    EXPECT_FLOAT_EQ(plain.maxSnap, 180.0f);
    EXPECT_FLOAT_EQ(plain.fadeDistance, 100.0f);
    EXPECT_FLOAT_EQ(plain.fadeFactor, 120.0f);

    const struct {
        const char* json;
        float minSnap, maxSnap, fadeDistance, fadeFactor;
    } cases[] = {
        // The snap range follows the zoom range just read.
        {R"({"minZoom": 10, "maxZoom": 90})", 10, 90, 100, 120},
        // Stated snaps are kept, even outside the zoom range.
        {R"({"minZoom": 10, "maxZoom": 90, "minSnap": 5, "maxSnap": 200})", 5, 200, 100, 120},
        // The fade factor is never below the fade distance.
        {R"({"fadeDistance": 300, "fadeFactor": 50})", 22, 180, 300, 300},
        {R"({"fadeDistance": 300, "fadeFactor": 400})", 22, 180, 300, 400},
    };
    for (const auto& c : cases) {
        const CameraInfo info = read(c.json);
        EXPECT_FLOAT_EQ(info.minSnap, c.minSnap) << c.json;
        EXPECT_FLOAT_EQ(info.maxSnap, c.maxSnap) << c.json;
        EXPECT_FLOAT_EQ(info.fadeDistance, c.fadeDistance) << c.json;
        EXPECT_FLOAT_EQ(info.fadeFactor, c.fadeFactor) << c.json;
    }
}

TEST_F(CameraManagerTest, MakesCamerasOfTheRecordsClass)
{
    CameraManager& cameras = CameraManager::instance();
    sg::Camera* main = cameras.createCamera("mainCam");
    auto* arcBall = dynamic_cast<ArcBallCamera*>(main);
    ASSERT_NE(arcBall, nullptr);
    EXPECT_EQ(main->getName(), "mainCam");
    EXPECT_FLOAT_EQ(arcBall->getMinZoom(), 10.0f);
    EXPECT_FLOAT_EQ(arcBall->getMaxZoom(), 90.0f);
    // The projection's aspect ratio is the window's when the camera is made (1024 x 768 points).
    const float* m = main->getProjectionMatrix().m;
    EXPECT_FLOAT_EQ(m[5] / m[0], 1.3333334f);
    sg::Director::getInstance()->setWindowSize(sg::Size(800.0f, 800.0f));
    EXPECT_FLOAT_EQ(main->getProjectionMatrix().m[5] / main->getProjectionMatrix().m[0], 1.3333334f);

    sg::Camera* cut = cameras.createCamera("cutCam");
    EXPECT_EQ(dynamic_cast<ArcBallCamera*>(cut), nullptr);
    EXPECT_EQ(cut->getName(), "cutCam");
    EXPECT_NE(cut, main);

    // Records are cached until the next reload.
    EXPECT_EQ(cameras.getConfig("mainCam"), cameras.getConfig("mainCam"));
    EXPECT_TRUE(cameras.hasConfig("noClassCam"));
    EXPECT_FALSE(cameras.hasConfig("missing"));
}

TEST_F(CameraManagerTest, UnknownClassesFailOnlyWhenACameraIsMade)
{
    CameraManager& cameras = CameraManager::instance();
    // The section loaded, and the records read, without complaint.
    EXPECT_EQ(cameras.getConfig("lowerCam")->className, "arcball");
    for (const char* id : {"lowerCam", "noClassCam"})
        EXPECT_NE(failure([&] { cameras.createCamera(id); }).find("Unknown camera class"), std::string::npos) << id;
    EXPECT_NE(failure([&] { cameras.createCamera("missing"); }).find("Config empty for id missing in CameraInfo"),
              std::string::npos);
    EXPECT_NE(failure([&] { cameras.createCamera(""); }).find("Someone asked 'CameraInfo' for an empty id"),
              std::string::npos);
}

TEST_F(CameraManagerTest, DuplicateIdsAreReportedAndLoadingGoesOn)
{
    TestSupport::LogCapture log;
    load(R"([{"id": "mainCam", "class": "ArcBall", "fov": 20}, {"id": "mainCam", "class": "ArcBall", "fov": 30},
             {"id": "cutCam", "class": "CutScene"}])");
    EXPECT_TRUE(log.contains("Length does not match; Duplicate IDs in CameraInfo?"));
    EXPECT_TRUE(CameraManager::instance().hasConfig("mainCam"));
    EXPECT_TRUE(CameraManager::instance().hasConfig("cutCam"));
}

TEST_F(CameraManagerTest, PushAndPopKeepTheActiveAndDisplacedCameraPerFlag)
{
    CameraManager& cameras = CameraManager::instance();
    sg::Camera* main = attached("mainCam");
    cameras.setMainCamera(main);
    EXPECT_EQ(cameras.cameraForIndex(2), main);
    EXPECT_EQ(main->getCameraFlag(), 2);
    EXPECT_TRUE(main->isVisible());

    sg::Camera* cut = attached("cutCam");
    cut->retain();
    cameras.pushCamera(cut, 2);
    EXPECT_EQ(cameras.cameraForIndex(2), cut);
    EXPECT_FALSE(main->isVisible()) << "the displaced camera is hidden";
    EXPECT_EQ(cut->getCameraFlag(), 2);

    cameras.popCamera(cut);
    EXPECT_EQ(cameras.cameraForIndex(2), main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(cut->getParentNode(), nullptr) << "a popped camera leaves its parent";
    cut->release();

    // Popping the main camera leaves it in the scene.
    cameras.popCamera(main);
    EXPECT_EQ(main->getParentNode(), m_root);

    // Pushing on a flag without a camera displaces nothing; popping leaves the flag empty.
    sg::Camera* other = attached("otherCam");
    cameras.pushCamera(other, 5);
    EXPECT_EQ(cameras.cameraForIndex(5), other);
    cameras.popCamera(other);
    EXPECT_EQ(cameras.cameraForIndex(5), nullptr);
    EXPECT_EQ(cameras.cameraForIndex(7), nullptr);

    // A reload forgets every registration.
    cameras.setMainCamera(main);
    load(R"([{"id": "mainCam", "class": "ArcBall"}])");
    EXPECT_EQ(cameras.cameraForIndex(2), nullptr);
    EXPECT_EQ(cameras.mainCamera(), nullptr);
}

TEST_F(CameraManagerTest, ACameraThatIsGoneReadsAsNull)
{
    CameraManager& cameras = CameraManager::instance();
    sg::Camera* main = attached("mainCam");
    cameras.setMainCamera(main);
    sg::Camera* cut = attached("cutCam");
    cameras.pushCamera(cut, 2);
    drain();

    // The scene drops the displaced main camera: popping the pushed one brings nothing back.
    m_root->removeChildNode(main, true);
    EXPECT_EQ(cameras.mainCamera(), nullptr);
    EXPECT_EQ(cameras.cameraForIndex(2), cut);
    cut->retain();
    cameras.popCamera(cut);
    EXPECT_EQ(cameras.cameraForIndex(2), nullptr);
    cut->release();

    // The scene drops an active camera.
    sg::Camera* other = attached("otherCam");
    cameras.pushCamera(other, 3);
    drain();
    m_root->removeChildNode(other, true);
    EXPECT_EQ(cameras.cameraForIndex(3), nullptr);
}
