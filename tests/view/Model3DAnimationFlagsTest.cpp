// What an animator sets on a model: the hidden-until-animated flag and the touch padding.

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "ViewTestSupport.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"

using namespace Vrn;

namespace {

class Model3DAnimationFlags : public viewtest::ViewTest {};

}  // namespace

TEST_F(Model3DAnimationFlags, HiddenUntilAnimatedJoinsTheOtherVisibilityFlags)
{
    auto* model = new Model3D();
    model->autorelease();
    model->setHiddenUntilAnimated(true);
    model->setVisible(true);
    EXPECT_FALSE(model->isVisible());
    model->setForceHidden(false);
    EXPECT_FALSE(model->isVisible());
    model->setHiddenUntilAnimated(false);  // shown: it was asked to be
    EXPECT_TRUE(model->isVisible());

    model->setVisible(false);
    model->setHiddenUntilAnimated(true);
    model->setHiddenUntilAnimated(false);  // not asked to be visible: stays hidden
    EXPECT_FALSE(model->isVisible());
    model->setForceHidden(true);
    model->setVisible(true);
    model->setHiddenUntilAnimated(false);
    EXPECT_FALSE(model->isVisible());  // still forced hidden
}

TEST_F(Model3DAnimationFlags, TouchPaddingWidensTheTouchBox)
{
    modeltest::addModelConfigs(R"({"boxed": {"name": "boxed", "jsonData": [{"mesh": "none.obj", "boundingBox": [0, 0, 0, 1, 2, 3]}]}})");
    auto* model = new Model3D();
    model->autorelease();
    model->setConfig(Model3DConfigFactory::instance().configForName("boxed"));
    model->refreshTransformCache();
    EXPECT_EQ(model->worldBox().max.x, 1.0f);

    model->setTouchPadding(sg::Vec3(0.5f, 1.0f, 2.0f));
    model->refreshTransformCache();
    EXPECT_EQ(model->worldBox().min.x, -0.5f);
    EXPECT_EQ(model->worldBox().max.y, 3.0f);
    EXPECT_EQ(model->worldBox().max.z, 5.0f);
    EXPECT_EQ(model->touchPadding().y, 1.0f);

    model->setTouchPadding(sg::Vec3(0.0f, 0.0f, 0.0f));
    model->refreshTransformCache();
    EXPECT_EQ(model->worldBox().min.x, 0.0f);
}
