#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/scene_ptr.h"
#include "deco/DecoPlayArea.h"
#include "deco/FloorPlan.h"
#include "deco/Space.h"
#include "deco/TooltipDetails.h"
#include "deco/TooltipFactory.h"
#include "deco/TooltipLayer.h"
#include "view/ViewTestSupport.h"
#include "DecoFixtures.h"
#include "DecoGameFixture.h"

namespace {

using namespace Vrn;

// A placeable whose tooltip is a red image over its position.
class TippedPiece : public DecoTest::Piece {
public:
    explicit TippedPiece(Space* space) : DecoTest::Piece("tipped"), space(space) {}
    SpaceInterface* getSpace() override { return space; }
    void tooltipInfo(TooltipDetails& details, bool) override
    {
        details.imageName = "pa-tip.png";
        details.kind = 0;
    }
    Space* space;
};

class PlayAreaDrawTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::writePng("pa-tip.png", 20, 10, 255, 0, 0);
        viewtest::writePng("pa-coin.png", 6, 6, 255, 255, 0);
        game = std::make_unique<DecoTest::TestDecoGame>();
        game->tooltipFactory = &tooltips;
        player = std::make_shared<DecoTest::LevelPlayer>();
        space = std::make_unique<Space>(player.get());
        space->getFloorPlan()->extendBounds({-4.0f, -4.0f}, {8.0f, 8.0f}, 0);
    }
    void TearDown() override
    {
        if (area) {
            area->onExitScene();
            area->cleanupNode();
        }
        area = nullptr;
        space.reset();
        player.reset();
        game.reset();
        ViewTest::TearDown();
    }
    int yellowPixels() const
    {
        int count = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::vector<uint8_t> p = pixel(x, y);
                if (p[0] > 200 && p[1] > 200 && p[2] < 60) ++count;
            }
        return count;
    }

    TooltipFactory tooltips;
    std::unique_ptr<DecoTest::TestDecoGame> game;
    std::shared_ptr<DecoTest::LevelPlayer> player;
    std::unique_ptr<Space> space;
    scene_ptr<DecoPlayArea> area;
};

TEST_F(PlayAreaDrawTest, APlaceableItsTooltipAndAFloatingTextAreDrawn)
{
    auto* piece = new TippedPiece(space.get());
    space->addPlaceable(piece);
    area = DecoPlayArea::create(space.get());
    ASSERT_TRUE(area);
    // Low in the frame: the floating text starts 32 points above its placeable.
    area->setPositionFromVec2(sg::Vec2(32.0f, 12.0f));
    area->onEnterScene();
    ASSERT_NE(area->findNodeForEntity(piece, true), nullptr);
    ASSERT_NE(area->getTooltipLayer()->getTooltip(piece), nullptr);

    drawFrame(area.get());
    EXPECT_EQ(pixel(32, 12), (std::vector<uint8_t>{255, 0, 0, 255})) << "the tooltip over its placeable";
    EXPECT_EQ(pixel(32, 25), (std::vector<uint8_t>{0, 0, 0, 255})) << "nothing above it";
    EXPECT_EQ(yellowPixels(), 0);

    const std::size_t children = area->getTooltipLayer()->getChildCount();
    piece->showFloatingText("", "pa-coin.png", nullptr, false, 0.0f, 1.0f);
    EXPECT_EQ(area->getTooltipLayer()->getChildCount(), children + 1);
    tick(0.0f);
    tick(0.01f);
    drawFrame(area.get());
    EXPECT_GT(yellowPixels(), 0) << "the floating text's icon";
    EXPECT_EQ(pixel(32, 12), (std::vector<uint8_t>{255, 0, 0, 255}));
}

}  // namespace
