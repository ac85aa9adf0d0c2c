#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "2d/Node.h"
#include "Character.h"
#include "CharacterLevel.h"
#include "ZOUtils.h"
#include "common/JsonCache.h"
#include "common/scene_ptr.h"
#include "view/AugmentedNode.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewTestSupport.h"

using namespace Vrn;

namespace {

TEST(ZOUtilsPopupTest, ThePopupSitsOnTheRoomierSideAndStaysOnScreen)
{
    // The entity's near corner a, the span to its raised far corner, a 480 x 320 screen, a
    // 50 x 20 popup anchored at its lower left.
    struct Case {
        const char* what;
        sg::Vec2 a;
        sg::Vec2 span;
        bool forceBelow;
        bool clamp;
        float x;
        float y;
    };
    for (const Case& c : {
             Case{"centred above", {100, 50}, {40, 60}, false, false, 95, 110},
             Case{"forced below", {100, 50}, {40, 60}, true, false, 95, 30},
             Case{"below where there is more room", {100, 250}, {40, 40}, false, false, 95, 230},
             Case{"not below the bottom edge", {100, 10}, {40, 60}, true, false, 95, 10},
             Case{"not above the top edge", {100, 0}, {40, 310}, false, false, 95, 290},
             Case{"unclamped past the left side", {0, 50}, {0, 60}, false, false, -25, 110},
             Case{"clamped at the left side", {0, 50}, {0, 60}, false, true, 10, 110},
             Case{"clamped at the right side", {470, 50}, {0, 60}, false, true, 420, 110},
         }) {
        SCOPED_TRACE(c.what);
        scene_ptr<sg::Node> popup(sg::Node::make());
        popup->setContentSize(sg::Size(50, 20));
        popup->setAnchor(sg::Vec2(0, 0));
        const sg::Vec2 at = ZOUtils::detail::popupPosition(*popup, c.a, c.span, sg::Size(480, 320), c.forceBelow, c.clamp);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
    }

    // The anchor moves the position by its share of the size.
    scene_ptr<sg::Node> centred(sg::Node::make());
    centred->setContentSize(sg::Size(50, 20));
    centred->setAnchor(sg::Vec2(0.5f, 0.5f));
    const sg::Vec2 at = ZOUtils::detail::popupPosition(*centred, {100, 50}, {40, 60}, sg::Size(480, 320), false, false);
    EXPECT_FLOAT_EQ(at.x, 120);
    EXPECT_FLOAT_EQ(at.y, 120);
}

class ZOUtilsStarsTest : public viewtest::ViewTest {
protected:
    std::shared_ptr<ViewController> screen(const std::string& stars)
    {
        viewtest::writeCacheFile("stars.json", R"({"view":{"children":[)" + stars + "]}}");
        JsonCache::registry().erase("stars.json");
        auto controller = std::make_shared<ViewController>();
        controller->loadView("stars.json");
        return controller;
    }
    static std::string visible(ViewController& controller)
    {
        std::string shown;
        for (int star = 1; star <= 5; ++star)
            shown += AugmentedNode::findChild<AugmentedNode>(controller.getView(), "star_" + std::to_string(star))
                             ->asNode()
                             ->isVisible()
                         ? '*'
                         : '.';
        return shown;
    }
};

TEST_F(ZOUtilsStarsTest, StarsShowTheCharactersLevel)
{
    std::string stars;
    for (int star = 1; star <= 5; ++star)
        stars += std::string(star > 1 ? "," : "") + R"({"class":"view","name":"star_)" + std::to_string(star) + "\"}";
    const auto controller = screen(stars);
    Character hero{"hero", sg::Vec2(0, 0)};
    hero.setLevelInfo(std::make_shared<CharacterLevel>(JsonMap(R"({"levelSetId": "s", "level": 3})")));
    ZOUtils::setLevelStars(*controller, &hero);
    EXPECT_EQ(visible(*controller), "***..");
    hero.setLevelInfo(std::make_shared<CharacterLevel>(JsonMap(R"({"levelSetId": "s", "level": 7})")));
    ZOUtils::setLevelStars(*controller, &hero);
    EXPECT_EQ(visible(*controller), "*****");

    // No character, or one without a level record, hides them all.
    ZOUtils::setLevelStars(*controller, nullptr);
    EXPECT_EQ(visible(*controller), ".....");
    ZOUtils::setLevelStars(*controller, &hero);
    hero.setLevelInfo(nullptr);
    ZOUtils::setLevelStars(*controller, &hero);
    EXPECT_EQ(visible(*controller), ".....");
}

TEST_F(ZOUtilsStarsTest, AMissingStarIsFatal)
{
    const auto controller = screen(R"({"class":"view","name":"star_1"},{"class":"view","name":"star_2"})");
    try {
        ZOUtils::setLevelStars(*controller, nullptr);
        FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Child 'star_3' not found"), std::string::npos) << error.what();
    }
}

}  // namespace
