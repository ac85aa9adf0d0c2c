// The HUD's run-time buttons: featured buttons in their category slots by priority, the fatal
// category and slot errors, the video-ad readiness check and offer widget, the support badge and
// the notification drawer made on the layout.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HudStage.h"
#include "NotificationDrawerVC.h"
#include "VideoAdService.h"
#include "ZOShopDrawerController.h"
#include "model/FeaturedButtonManager.h"
#include "support/LocalTexts.h"
#include "view/FeaturedButton.h"

namespace hudtest {
namespace {

using Vrn::TestSupport::failure;

const char* const kSlots = R"(,
    {"class":"view","name":"slot_a1","position-x":2,"position-y":20,"width":6,"height":6},
    {"class":"view","name":"slot_a2","position-x":2,"position-y":28,"width":6,"height":6},
    {"class":"view","name":"slot_b1","position-x":56,"position-y":20,"width":6,"height":6},
    {"class":"view","name":"slot_b2","position-x":56,"position-y":28,"width":6,"height":6},
    {"class":"view","name":"slot_b3","position-x":56,"position-y":36,"width":6,"height":6},
    {"class":"view","name":"notification_view","position-x":10,"position-y":50,"width":20,"height":8},
    {"class":"label","name":"hud_helpshiftnumber_notification","text":"","font":"TestSans","width":8,"height":8},
    {"class":"view","name":"hud_helpshiftbutton_notification","width":8,"height":8},
    {"class":"view","name":"shopDrawer","width":8,"height":8,"children":[{"class":"view","name":"swipeTab"}]})";

class ReadyAdapter : public Vrn::VideoAdService::Adapter {
public:
    bool isVideoReady() const override { return ready; }
    void fetchVideo(std::function<void(const std::string&)> done) override { done(ready ? "ready" : ""); }
    bool isOfferWallAvailable() const override { return false; }
    bool ready = true;
};

class HudFeaturedTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        writeLayout(Vrn::HudController::kLayoutFile, hudLayout(kSlots));
        Vrn::FeaturedButton::registerFactory();
        categories(R"({"left": {"slotName": ["slot_a1", "slot_a2"]},
                       "right": {"slotName": ["slot_b1", "slot_b2", "slot_b3"]}})");
        buttons(R"({})");
    }
    void TearDown() override
    {
        buttons(R"({})");
        Vrn::VideoAdService::instance().setAdapter(nullptr);
        HudStage::TearDown();
    }
    static void categories(const std::string& json)
    {
        Vrn::ConfigurationSet::getInstance().setSection("FeaturedButtonCategory", Vrn::JsonMap(json).node());
    }
    // The "FeaturedButton" entries, read afresh by the manager.
    static void buttons(const std::string& json)
    {
        Vrn::ConfigurationSet::getInstance().setSection("FeaturedButton", Vrn::JsonMap(json).node());
        Vrn::FeaturedButtonManager::getInstance().configReady();
        Vrn::FeaturedButtonManager::getInstance().clearFeaturedButtons();
    }
    // A slotted button entry.
    static std::string slotted(const std::string& id, const std::string& category, int priority)
    {
        return "\"" + id + R"(": {"buttonId": ")" + id + R"(", "image": "tile.png", "category": ")" + category +
               R"(", "slotPriority": )" + std::to_string(priority) + "}";
    }
    // The button names in a slot, in child order.
    std::vector<std::string> inSlot(const char* slot) const
    {
        std::vector<std::string> names;
        for (sg::Node* child : element(slot)->getChildNodesConst())
            if (auto* button = dynamic_cast<Vrn::FeaturedButton*>(child)) names.push_back(button->getButtonId());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(HudFeaturedTest, ButtonsFillTheirCategorySlotsByAscendingPriority)
{
    buttons("{" + slotted("l5", "left", 5) + "," + slotted("lneg", "left", -1) + "," + slotted("l2", "left", 2) + "," +
            slotted("r5", "right", 5) + "," + slotted("r1", "right", 1) + "," + slotted("r3", "right", 3) + "," +
            slotted("r2", "right", 2) + "," + slotted("r4", "right", 4) + "," +
            R"("free": {"buttonId": "free", "image": "tile.png"}})");
    makeHud();
    EXPECT_EQ(inSlot("slot_a1"), Names{"lneg"});
    EXPECT_EQ(inSlot("slot_a2"), Names{"l2"});
    EXPECT_EQ(inSlot("slot_b1"), Names{"r1"});
    EXPECT_EQ(inSlot("slot_b2"), Names{"r2"});
    EXPECT_EQ(inSlot("slot_b3"), Names{"r3"});
    // Buttons beyond the slots are not shown; a placed one sits at its slot's origin.
    auto* placed = dynamic_cast<Vrn::FeaturedButton*>(element("slot_a1")->getChildNodesConst().front());
    EXPECT_TRUE(viewtest::samePoint(placed->getAnchor(), 0.0f, 0.0f));
    EXPECT_TRUE(viewtest::samePoint(placed->getPositionRef(), 0.0f, 0.0f));
    EXPECT_EQ(placed->getName(), "lneg");
    EXPECT_TRUE(hud->hideOffsets().count(element("slot_a1")));

    // A refresh places them again, once each; the button without a category too.
    hud->refreshFeaturedButtons();
    EXPECT_EQ(inSlot("slot_a1"), Names{"lneg"});
    EXPECT_EQ(inSlot("slot_b3"), Names{"r3"});
    int free = 0;
    for (sg::Node* child : hud->hudView()->getChildNodesConst())
        free += child->getName() == "free" && dynamic_cast<Vrn::FeaturedButton*>(child) != nullptr;
    EXPECT_EQ(free, 1);
}

TEST_F(HudFeaturedTest, FewerButtonsLeaveLaterSlotsEmpty)
{
    buttons("{" + slotted("only", "right", 7) + "}");
    makeHud();
    EXPECT_EQ(inSlot("slot_b1"), Names{"only"});
    EXPECT_TRUE(inSlot("slot_b2").empty());
    EXPECT_TRUE(inSlot("slot_b3").empty());
}

TEST_F(HudFeaturedTest, UnknownCategoryAndMissingSlotAreFatal)
{
    makeHud();
    buttons("{" + slotted("lost", "nowhere", 1) + "}");
    EXPECT_EQ(failure([&] { hud->refreshFeaturedButtons(); }),
              "FeaturedButton specifies a category nowhere that does not exist!");

    categories(R"({"left": {"slotName": ["slot_a1", "slot_zz"]}})");
    EXPECT_EQ(failure([&] { hud->setUpFeaturedSlots(); }), "Child 'slot_zz' not found");
}

TEST_F(HudFeaturedTest, ReadinessCheckAsksEveryTenSecondsUntilAnAnswerStopsIt)
{
    makeHud();
    Vrn::View* root = hud->getView();
    auto* widget = element<Vrn::Button>("offerwall_widget");
    ASSERT_TRUE(root->isKeyScheduled("checkVideoAdsReadyState"));

    // Checking: a second request leaves the running countdown alone.
    run(2.0f);
    const double remaining = hud->videoAdCheck().getRemaining();
    EXPECT_GT(remaining, 7.0);
    EXPECT_LT(remaining, 9.0);
    hud->checkForAds();
    EXPECT_EQ(hud->videoAdCheck().getRemaining(), remaining);

    // No ad network: the fetch at ten seconds answers at once with no video; the offer is off.
    run(8.5f);
    EXPECT_FALSE(root->isKeyScheduled("checkVideoAdsReadyState"));
    EXPECT_FALSE(widget->isVisible());

    // A video ready at the first frame: the offer shows in that frame and the check stops.
    auto adapter = std::make_shared<ReadyAdapter>();
    Vrn::VideoAdService::instance().setAdapter(adapter);
    hud->checkForAds();
    ASSERT_TRUE(root->isKeyScheduled("checkVideoAdsReadyState"));
    run(2.0f / 60.0f);
    EXPECT_FALSE(root->isKeyScheduled("checkVideoAdsReadyState"));
    EXPECT_TRUE(widget->isVisible());

    // Watched and no video left: the widget goes.
    adapter->ready = false;
    hud->onVideoAdWatched();
    EXPECT_FALSE(widget->isVisible());
}

TEST_F(HudFeaturedTest, SupportBadgeShowsOnlyUnreadMessages)
{
    makeHud();
    Vrn::TestSupport::LocalTexts texts(R"({"ENGINE_NUMSEP_THOUSANDS": {"en_US": ","}})");
    struct Case {
        int32_t unread;
        bool shown;
        std::string text;
    };
    for (const Case& c : {Case{1234, true, "1,234"}, Case{0, false, "0"}, Case{-3, false, "0"}}) {
        player->setSupportBadgeCount(c.unread);
        hud->refreshSupportBadge();
        EXPECT_EQ(element<Vrn::Label>("hud_helpshiftnumber_notification")->getText(), c.text) << c.unread;
        EXPECT_EQ(element("hud_helpshiftbutton_notification")->isVisible(), c.shown) << c.unread;
        EXPECT_EQ(element<Vrn::Label>("hud_helpshiftnumber_notification")->isVisible(), c.shown) << c.unread;
    }
}

TEST_F(HudFeaturedTest, HoldersAreReplacedAtEachLayout)
{
    makeHud();
    Vrn::NotificationDrawerVC* drawer = hud->notificationDrawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->getView(), element("notification_view"));
    EXPECT_EQ(drawer->state(), Vrn::NotificationDrawerVC::Idle);

    hud->loadHudView(false);
    ASSERT_TRUE(waitFor([&] { return hud->isLoaded(); }));
    ASSERT_NE(hud->notificationDrawer(), nullptr);
    EXPECT_EQ(hud->notificationDrawer()->getView(), element("notification_view")) << "the new layout's view";

    // The shop drawer sits on the main view with its tab; the earlier layout's drawer is gone.
    ASSERT_NE(hud->shopDrawer(), nullptr);
    EXPECT_EQ(hud->shopDrawer()->getView()->getParentNode(), hud->getView());
    EXPECT_NE(hud->shopDrawer()->getTab(), nullptr);
    std::vector<Vrn::View*> views;
    Vrn::AugmentedNode::collectChildren<Vrn::View>(hud->getView(), views);
    int drawers = 0;
    for (Vrn::View* view : views) drawers += view->getAugmentedName() == "shopDrawer";
    EXPECT_EQ(drawers, 1);
}

}  // namespace
}  // namespace hudtest
