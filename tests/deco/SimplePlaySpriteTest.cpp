#include <climits>
#include <list>
#include <memory>

#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "deco/OverlayInfo.h"
#include "deco/OverlayMaker.h"
#include "deco/SimplePlaySprite.h"
#include "PlaySpriteTestSupport.h"

using namespace Vrn;
using testing::HasSubstr;

namespace {

// An entity with an image, an icon and the overlays the test gives it.
class Stall : public DecoTest::Tile {
public:
    explicit Stall(const std::string& json = "{}")
    {
        readJson(JsonMap(json));
        setImageName("stall.png");
        setIconName("stall_icon.png");
    }
    void collectInfo(std::list<std::shared_ptr<OverlayInfo>>& info) override
    {
        info.insert(info.end(), overlays.begin(), overlays.end());
    }
    std::list<std::shared_ptr<OverlayInfo>> overlays;
};

// Makes a plain node named after each overlay and counts what it made.
class NamingMaker : public OverlayMaker {
public:
    sg::Node* createOverlay(const OverlayInfo& overlay) override
    {
        if (overlay.name.empty()) return nullptr;
        ++made;
        sg::Node* node = sg::Node::make();
        node->setName(overlay.name);
        return node;
    }
    int made = 0;
};

class SimplePlaySpriteTest : public DecoTest::SpriteStage {
protected:
    void SetUp() override
    {
        SpriteStage::SetUp();
        for (const char* name : {"stall.png", "stall_icon.png", "invisible.png", "placeholder.png"})
            viewtest::writePng(name, 40, 20, 200, 100, 50);
        OverlayMaker::setInstance(&maker);
    }
    void TearDown() override
    {
        OverlayMaker::setInstance(nullptr);
        SpriteStage::TearDown();
    }
    static std::shared_ptr<OverlayInfo> overlay(const std::string& name, float x, float y)
    {
        auto info = std::make_shared<OverlayInfo>();
        info->name = name;
        info->offsetX = x;
        info->offsetY = y;
        return info;
    }
    NamingMaker maker;
};

TEST_F(SimplePlaySpriteTest, LocalOrderFromTheEntitysRow)
{
    struct Case {
        const char* json;
        int order;
    };
    const Case cases[] = {
        {R"({"isFloorDecal": true, "position": [0, 5000]})", 1},
        {R"({"position": [3, 100]})", 1073741823 - 100},
        {R"({"position": [3, 100.9]})", 1073741823 - 100},
        {R"({"position": [3, -0.5]})", 1073741823},
        {R"({"position": [3, 1073741823]})", 1},
        {R"({"position": [3, 5e9]})", 1},
    };
    for (const Case& c : cases) {
        Stall stall(c.json);
        SimplePlaySprite* sprite = SimplePlaySprite::create(&stall, area);
        EXPECT_EQ(sprite->getOrder(), c.order) << c.json;
        EXPECT_EQ(sprite->getLocalOrder(), c.order) << c.json;
        sprite->detachFromParentWithCleanup(true);
    }
}

TEST_F(SimplePlaySpriteTest, PlacedMirroredAndDeafToOpacity)
{
    Stall stall(R"({"position": [12, 34], "scale": 2})");
    stall.setFlipped(true);
    stall.setAnchorPoint(sg::Vec2(0.25f, 0.0f));
    SimplePlaySprite* sprite = SimplePlaySprite::create(&stall, area);
    EXPECT_TRUE(viewtest::samePoint(sprite->getPositionRef(), 12.0f, 34.0f));
    EXPECT_TRUE(viewtest::samePoint(sprite->getAnchor(), 0.25f, 0.0f));
    EXPECT_EQ(sprite->getHorizontalScale(), -2.0f);
    EXPECT_EQ(sprite->getVerticalScale(), 2.0f);
    EXPECT_THAT(sprite->getImagePath(), HasSubstr("stall.png"));
    sprite->setOpacity(10);
    EXPECT_EQ(sprite->getOpacity(), 255);

    Stall upright(R"({"scale": 3})");
    SimplePlaySprite* plain = SimplePlaySprite::create(&upright, area);
    EXPECT_EQ(plain->getHorizontalScale(), 3.0f);
    EXPECT_EQ(plain->getVerticalScale(), 3.0f);
}

TEST_F(SimplePlaySpriteTest, OverlaysAtTheirOffsetsFromTheAnchor)
{
    Stall stall;
    stall.setAnchorPoint(sg::Vec2(0.25f, 0.0f));
    stall.overlays = {overlay("flag", 5.0f, 7.0f), overlay("", 0.0f, 0.0f), overlay("smoke", -1.0f, 30.0f)};
    SimplePlaySprite* sprite = SimplePlaySprite::create(&stall, area);
    ASSERT_EQ(sprite->getChildCount(), 2u) << "an overlay the maker cannot make is left out";
    const float anchorX = sprite->getContentSize().width * 0.25f;
    EXPECT_TRUE(viewtest::samePoint(sprite->findChildByName("flag")->getPositionRef(), anchorX + 5.0f, 7.0f));
    EXPECT_TRUE(viewtest::samePoint(sprite->findChildByName("smoke")->getPositionRef(), anchorX - 1.0f, 30.0f));

    // A change rebuilds them; another entity's change does not.
    stall.overlays.pop_back();
    Stall other;
    other.notifyOverlaysChanged();
    EXPECT_EQ(sprite->getChildCount(), 2u);
    stall.notifyOverlaysChanged();
    EXPECT_EQ(sprite->getChildCount(), 1u);

    // Without a maker there are none.
    OverlayMaker::setInstance(nullptr);
    stall.notifyOverlaysChanged();
    EXPECT_EQ(sprite->getChildCount(), 0u);
}

TEST_F(SimplePlaySpriteTest, OutOfTheVisibleRegionItShowsNothing)
{
    Stall stall(R"({"position": [100, 100]})");
    stall.setAnchorPoint(sg::Vec2(0.0f, 0.0f));
    stall.overlays = {overlay("flag", 0.0f, 0.0f)};
    SimplePlaySprite* sprite = SimplePlaySprite::create(&stall, area);
    ASSERT_EQ(sprite->getBoundsInParent().size.width, 40.0f);
    EXPECT_EQ(maker.made, 1);

    sprite->setVisibleRect(sg::Rect(0.0f, 0.0f, 50.0f, 50.0f));
    EXPECT_FALSE(sprite->isInVisibleRect());
    EXPECT_THAT(sprite->getImagePath(), HasSubstr("invisible.png"));
    EXPECT_EQ(sprite->getChildCount(), 0u);
    sprite->setVisibleRect(sg::Rect(0.0f, 200.0f, 50.0f, 50.0f));
    EXPECT_THAT(sprite->getImagePath(), HasSubstr("invisible.png"));

    // Overlays come back on a change even while hidden; the image stays invisible.
    stall.notifyOverlaysChanged();
    EXPECT_EQ(sprite->getChildCount(), 1u);
    EXPECT_THAT(sprite->getImagePath(), HasSubstr("invisible.png"));

    // A region that only touches the sprite's corner counts as visible.
    sprite->setVisibleRect(sg::Rect(60.0f, 80.0f, 40.0f, 20.0f));
    EXPECT_TRUE(sprite->isInVisibleRect());
    EXPECT_THAT(sprite->getImagePath(), HasSubstr("stall.png"));
    EXPECT_EQ(sprite->getChildCount(), 1u);
    EXPECT_EQ(maker.made, 3);
}

}  // namespace
