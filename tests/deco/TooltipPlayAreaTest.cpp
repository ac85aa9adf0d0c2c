// The tooltip layer inside a deco play area: bounces that wait for the entity's model to show,
// bounces kept across a rebuilt tooltip, and floating texts at the play area's zoom.

#include <gtest/gtest.h>

#include <string>

#include "2d/ActionInterval.h"
#include "2d/Camera.h"
#include "2d/Scene.h"
#include "PlayAreaFixture.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/scene_ptr.h"
#include "core/ConfigurationSet.h"
#include "deco/FloatingTextIcon.h"
#include "deco/StickyBillboardTooltip.h"
#include "deco/TooltipBounceNote.h"
#include "deco/TooltipFactory.h"
#include "deco/TooltipLayer.h"
#include "view/FontRegistry.h"
#include "view/Label.h"
#include "view/ModelTestSupport.h"
#include "view/ViewTestSupport.h"

namespace {

using namespace Vrn;

// The view tests' GL stage, for the images of tooltips.
class Stage : public viewtest::ViewTest {
public:
    void TestBody() override {}
    using viewtest::ViewTest::setUpStage;
    using viewtest::ViewTest::TearDown;
    using viewtest::ViewTest::tick;
};

// A placeable with a model of one empty level and the tooltip kind the test sets (none
// without an image).
class TipPiece : public DecoTest::TapPiece {
public:
    explicit TipPiece(const std::string& id) : DecoTest::TapPiece(id)
    {
        m_modelName = "tip-model";
        m_modelNameFlipped = "tip-model";
    }
    SpaceInterface* getSpace() override { return space; }
    void tooltipInfo(TooltipDetails& details, bool) override
    {
        details.kind = kind;
        details.imageName = image;
    }
    SpaceInterface* space = nullptr;
    int kind = 1;
    std::string image = "tp-arrow.png";
};

// A play area whose camera sees every empty box while it looks.
class SeeingArea : public DecoTest::PanRecordingArea {
public:
    using DecoTest::PanRecordingArea::PanRecordingArea;
    sg::Camera* getCamera() override { return looking ? camera.get() : nullptr; }
    scene_ptr<sg::Camera> camera{sg::Camera::make()};
    bool looking = true;
};

class TooltipPlayAreaTest : public DecoTest::PlayAreaTest {
protected:
    void SetUp() override
    {
        stage.setUpStage(480.0f, 320.0f);
        modeltest::addModelConfigs(R"({"tip-model":{"name":"tip-model","jsonData":[{}]}})");
        viewtest::writePng("tp-arrow.png", 10, 10, 255, 255, 255);
        viewtest::writePng("tvk_arrow_special.png", 8, 8, 255, 0, 0);
        game->tooltipFactory = &factory;
        game->makePlayArea = [this](std::shared_ptr<Player>) {
            seeing = new SeeingArea(space.get());
            area = seeing;
            EXPECT_TRUE(seeing->init());
            return seeing;
        };
        scene = sg::Scene::make();
        game->switchPlayArea(scene.get(), player);
        scene->onEnterScene();
        layer = seeing->getTooltipLayer();
    }
    void TearDown() override
    {
        scene->onExitScene();
        game->detachPlayArea();
        scene = nullptr;
        stage.TearDown();
    }
    TipPiece* addTip(const std::string& id, sg::Vec2 at)
    {
        auto* piece = new TipPiece(id);
        piece->space = space.get();
        piece->setPlacement(at, {1.0f, 1.0f}, 0.0f);
        space->addPlaceable(piece);
        return piece;
    }
    static void bounce(Entity* entity, int count, bool special)
    {
        Notif::NC<Notif::Generic>::instance().post(TooltipBounceNote{entity, count, special});
    }
    bool bouncing(Entity* entity) const
    {
        Tooltip* tooltip = layer->getTooltip(entity);
        return tooltip && tooltip->findActionWithTag(TooltipLayer::kBounceTag) != nullptr;
    }

    Stage stage;
    TooltipFactory factory;
    scene_ptr<sg::Scene> scene;
    SeeingArea* seeing = nullptr;
    TooltipLayer* layer = nullptr;
};

TEST_F(TooltipPlayAreaTest, BounceRunsWhileTheModelShowsAndWaitsOtherwise)
{
    TipPiece* piece = addTip("a", {2.0f, 2.0f});
    ASSERT_NE(layer, nullptr);
    auto* tooltip = dynamic_cast<StickyBillboardTooltip*>(layer->getTooltip(piece));
    ASSERT_NE(tooltip, nullptr);

    bounce(piece, 2, true);
    EXPECT_TRUE(bouncing(piece));
    EXPECT_EQ(tooltip->getContentSize().width, 8.0f) << "the special arrow";
    EXPECT_TRUE(layer->getPendingBounces().empty());

    seeing->looking = false;
    bounce(piece, 4, false);
    ASSERT_EQ(layer->getPendingBounces().count(piece), 1u);
    EXPECT_EQ(layer->getPendingBounces().at(piece), 4);

    // Rebuilt while bouncing and shown again: a three-count bounce on the new tooltip, then the
    // pending four-count one replaces it.
    seeing->looking = true;
    piece->notifyTooltipChanged();
    EXPECT_NE(layer->getTooltip(piece), tooltip);
    EXPECT_TRUE(bouncing(piece));
    EXPECT_TRUE(layer->getPendingBounces().empty());
    EXPECT_EQ(layer->getTooltip(piece)->getContentSize().width, 10.0f) << "no special arrow";
    stage.tick(0.0f);
    stage.tick(3.5f);
    EXPECT_TRUE(bouncing(piece)) << "four bounces of a second";
    stage.tick(0.6f);
    EXPECT_FALSE(bouncing(piece));
}

TEST_F(TooltipPlayAreaTest, BounceOfAPlainTooltipOnlyStopsItsActions)
{
    TipPiece* piece = addTip("plain", {1.0f, 1.0f});
    piece->kind = 0;
    piece->notifyTooltipChanged();
    Tooltip* tooltip = layer->getTooltip(piece);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_EQ(dynamic_cast<StickyBillboardTooltip*>(tooltip), nullptr);
    tooltip->runNodeAction(sg::DelayTime::make(5.0f));
    bounce(piece, 3, false);
    EXPECT_EQ(tooltip->countRunningActions(), 0);
}

TEST_F(TooltipPlayAreaTest, PendingBounceForAnEntityWithoutTooltipIsDropped)
{
    TipPiece* piece = addTip("bare", {1.0f, 1.0f});
    piece->image.clear();
    layer->removeTooltip(piece);
    seeing->looking = false;
    bounce(piece, 3, false);
    ASSERT_EQ(layer->getPendingBounces().count(piece), 1u);
    seeing->looking = true;
    piece->notifyTooltipChanged();
    EXPECT_TRUE(layer->getPendingBounces().empty());
    EXPECT_EQ(layer->getTooltip(piece), nullptr);
}

TEST_F(TooltipPlayAreaTest, FloatingTextKeepsItsSizeAtTheZoom)
{
    viewtest::installTestFont("Arial.ttf");
    ConfigurationSet::getInstance().setSection("FontMap", JsonArray("[]").node());
    FontRegistry::loadFontMap();
    seeing->setUniformScale(2.0f);
    ASSERT_EQ(seeing->getUniformScale(), 2.0f);
    FloatingTextIcon* text = FloatingTextIcon::create("+7", "", nullptr, true, "");
    ASSERT_NE(text->getLabel(), nullptr);
    EXPECT_EQ(text->getLabel()->getUniformScale(), 0.5f);
    text->start(false, 0.0f, 1.5f);
    scene->attachChild(text);
    stage.tick(0.0f);
    stage.tick(1.99f);
    EXPECT_NEAR(text->getLabel()->getUniformScale(), 1.5f, 0.01f) << "the end scale at the end of the rise";
}

}  // namespace
