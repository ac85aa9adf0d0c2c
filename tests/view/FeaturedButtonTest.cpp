#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Notif/NC.h"
#include "model/ModelFixtures.h"
#include "support/LogCapture.h"
#include "view/FeaturedButton.h"
#include "view/ScreenScale.h"
#include "view/View.h"

namespace {

using namespace Vrn;

class FeaturedButtonTest : public viewtest::ViewTest, public Lifetime {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScreenScale::getContentScale();
        viewtest::writeCacheFile("offer.json", R"({"view":{"width":40,"height":20,"children":[]}})");
        viewtest::writePng("offer.png", 4, 4, 9, 9, 9);
        JsonCache::registry().clear();
        viewFiles = Hooks::registry().readFile;
        env = std::make_unique<ModelTest::Environment>();
        Hooks::registry().readFile = viewFiles;
        Player::setCurrentPlayer(std::make_shared<ModelTest::TestPlayer>());
        Notif::NC<Notif::Generic>::instance().subscribe<FeaturedButtonExpired>(
            LifetimeCallback<void(const FeaturedButtonExpired&)>(
                [](FeaturedButtonTest& t, const FeaturedButtonExpired& n) { t.expired.push_back(n.button); }, *this));
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(this);
        env.reset();
        ViewTest::TearDown();
    }
    scene_ptr<FeaturedButton> make(const std::string& json)
    {
        auto* button = new FeaturedButton(JsonMap(json).node());
        scene_ptr<FeaturedButton> held(button);
        button->release();  // the creator's reference, now held
        return held;
    }

    Hooks::FileReader viewFiles = nullptr;
    std::unique_ptr<ModelTest::Environment> env;
    std::vector<FeaturedButton*> expired;
};

TEST_F(FeaturedButtonTest, LayoutButtonShowsOnceItsFilterHoldsAndTapsUntilItTurnsFalse)
{
    env->bools["offer"] = true;
    scene_ptr<FeaturedButton> button = make(R"({"buttonId":"b1","jsonFile":"offer.json","filter":"offer",
        "actions":[["grant","x"],"skipped"],"updateMessages":["PlayerLevelChangedNote",5],
        "animation":{"name":"FadeIn","duration":1},"labelFormatScripts":{"title":["a"],"x":"b"}})");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FLOAT_EQ(button->getContentSize().width, 40.0f);
    EXPECT_EQ(button->getView()->countRunningActions(), 1);
    EXPECT_EQ(button->getLabelFormatScripts().size(), 1u);
    EXPECT_FALSE(button->hasSlotPriority());

    button->onTapped();
    EXPECT_EQ(env->game.actions, (std::vector<std::string>{"grant(x)"}));
    EXPECT_TRUE(expired.empty());

    env->bools["offer"] = false;
    Notif::NC<Notif::Generic>::instance().post(PlayerLevelChangedNote{nullptr});
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    button->onTapped();
    EXPECT_EQ(env->game.actions.size(), 1u);
    EXPECT_EQ(expired, (std::vector<FeaturedButton*>{button.get()}));
}

TEST_F(FeaturedButtonTest, PlacementSlotsAndInertEntries)
{
    const sg::Size safe = ScreenScale::getSafeAreaRect().size;
    scene_ptr<FeaturedButton> placed =
        make(R"({"image":"offer.png","xAlign":"right","yAlign":"top","xMargin":-20.7,"yMargin":-10})");
    EXPECT_FLOAT_EQ(placed->getPositionX(), safe.width - 20);
    EXPECT_FLOAT_EQ(placed->getPositionY(), safe.height - 10);
    EXPECT_FLOAT_EQ(placed->getAnchor().x, 1.0f);

    TestSupport::LogCapture log;
    scene_ptr<FeaturedButton> wrongCase = make(R"({"buttonId":"b2","image":"offer.png","xAlign":"Right"})");
    EXPECT_TRUE(log.contains("Invalid xAlign 'Right' for b2"));
    EXPECT_FLOAT_EQ(wrongCase->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(wrongCase->getAnchor().y, 0.0f);

    scene_ptr<FeaturedButton> slotted = make(R"({"image":"offer.png","slotPriority":"high","category":"events"})");
    EXPECT_TRUE(slotted->hasSlotPriority());
    EXPECT_EQ(slotted->getSlotPriority(), -1);
    EXPECT_EQ(slotted->getCategory(), "events");

    scene_ptr<FeaturedButton> hidden = make(R"({"buttonId":"b3","filter":"","jsonFile":"offer.json"})");
    EXPECT_FALSE(hidden->isVisible());

    scene_ptr<FeaturedButton> inert = make(R"({"buttonId":"b4","actions":[["grant"]]})");
    EXPECT_TRUE(log.contains("FeaturedButton b4 does not have a jsonFile or image field."));
    inert->onTapped();  // no tap handler was installed, but the handler itself finds nothing to run
    EXPECT_TRUE(env->game.actions.empty());

    EXPECT_THROW(make(R"({"image":"offer.png","animation":{"name":"Nope"}})"), std::runtime_error);
}

}  // namespace
