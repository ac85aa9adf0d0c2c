// Rent collected on the campus the game shows: the game's campus play area and the HUD the game
// makes for it; the rent's doobers are collected and each sends a floater from where it lay, by
// the rent building, to the soft-currency label, which counts up to the wallet balance as they
// arrive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../doobers/RentCampus.h"
#include "DooberManager.h"
#include "FloatEventInfo.h"
#include "GameCampusStage.h"
#include "RentBuilding.h"
#include "ZOFloater.h"
#include "ZOPlayArea.h"
#include "ZOPlayerNotes.h"
#include "ZOPlayerServices.h"
#include "ZOGame.h"
#include "common/Random.h"
#include "common/Scene/IsoMath.h"
#include "view/ArcBallCamera.h"

namespace hudtest {
namespace {

const std::string kTargets = R"(,
    {"class":"view","name":"hud_softcurrency_floater_target","position-x":20,"position-y":54,"width":2,"height":2})";

// The float events posted, in order.
struct FloatEvents : Vrn::Lifetime {
    FloatEvents()
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::ZOFloatEventNote>(
            Vrn::LifetimeCallback<void(const Vrn::ZOFloatEventNote&)>(
                [](FloatEvents& self, const Vrn::ZOFloatEventNote& note) { self.seen.push_back(note.info); }, *this));
    }
    ~FloatEvents() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }
    std::vector<Vrn::FloatEventInfo> seen;
};

// The HUD stage with the game showing the local player's rent campus through its own play area.
class HudCampusRentTest : public GameCampusStage {
protected:
    void SetUp() override
    {
        GameCampusStage::SetUp();
        writeLayout(Vrn::HudController::kLayoutFile, hudLayout(kTargets));
        RentCampus::configure();
        auto engine = std::make_shared<std::mt19937>(5);
        Vrn::setRandomSource([engine] { return uint32_t((*engine)()); });
        showCampus();
    }
    void TearDown() override
    {
        Vrn::setRandomSource({});
        GameCampusStage::TearDown();
    }

    std::string softText() const { return element<Vrn::Label>("label_softcurrency")->getText(); }
    // Where a node of the HUD lies in the HUD's main view.
    sg::Vec2 inHud(sg::Node* node) const
    {
        return hud->getView()->worldPointToNodeSpace(
            node->getParentNode()->nodePointToWorldSpace(node->getPositionRef()));
    }
    std::vector<Vrn::ZOFloater*> floaters() const
    {
        std::vector<Vrn::ZOFloater*> out;
        for (sg::Node* child : hud->getView()->getChildNodesConst())
            if (auto* floater = dynamic_cast<Vrn::ZOFloater*>(child)) out.push_back(floater);
        return out;
    }

};

TEST_F(HudCampusRentTest, RentFloatsFromTheBuildingToTheSoftCurrencyLabelWhichCountsUpOnArrival)
{
    FloatEvents floatEvents;
    const std::vector<Vrn::FloatEventInfo>& events = floatEvents.seen;
    EXPECT_EQ(softText(), "0");

    shop->passTime(50.0);
    shop->passTime(1.0);
    ASSERT_TRUE(shop->isRentReady());
    shop->collectRent(false);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 10);
    EXPECT_EQ(hud->shownCurrency("regular"), 0) << "the doobers still hold it";
    Vrn::DooberManager& doobers = *player->dooberManager();
    ASSERT_TRUE(waitFor([&] { return doobers.spritesFor(Vrn::DooberSpaceType::Campus).size() == 3; }));
    run(1.2f);

    // Collected, each doober's floater pops up where the doober lay, near the rent building.
    doobers.collectAutocollectDoobers();
    ASSERT_EQ(events.size(), 3u);
    const std::vector<Vrn::ZOFloater*> flying = floaters();
    ASSERT_EQ(flying.size(), 3u);
    EXPECT_EQ(hud->activeFloaterCount(), 3);
    Vrn::ArcBallCamera* camera = playArea->camera();
    ASSERT_NE(camera, nullptr);
    // The shop's 2 x 2 footprint from tile (4, 4) has its centre at (5, 5).
    const sg::Vec2 building =
        worldToScreen(playArea->nodePointToWorldSpace3D(Vrn::playSpaceTo3D(sg::Vec2(5.0f, 5.0f), 0.0f)), camera);
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const sg::Vec2 from = worldToScreen(playArea->nodePointToWorldSpace3D(events[i].position), camera);
        // It rises by half its height above the point.
        const float raise = std::max(events[i].scale, 1.0f) * flying[i]->getContentSize().height * 0.5f;
        const sg::Vec2 start = inHud(flying[i]);
        EXPECT_NEAR(start.x, from.x, 0.5f) << i;
        EXPECT_NEAR(start.y, from.y + raise, 0.5f) << i;
        EXPECT_LT(std::hypot(from.x - building.x, from.y - building.y), 8.0f) << "by the building, " << i;
    }
    EXPECT_EQ(softText(), "0") << "nothing arrived yet";

    // They fly to the label's target; their arrival starts the label counting up to the balance.
    for (int frame = 0; frame < 300 && hud->activeFloaterCount() == 3; ++frame) run(1.0f / 60.0f);
    ASSERT_LT(hud->activeFloaterCount(), 3);
    EXPECT_GT(hud->shownCurrency("regular"), 0);
    EXPECT_GT(element<Vrn::Label>("label_softcurrency")->countRunningActions(), 0) << "counting";
    EXPECT_NE(softText(), "10") << "counts, does not jump";
    run(3.0f);
    EXPECT_EQ(floaters().size(), 0u) << "arrived and gone";
    EXPECT_EQ(hud->shownCurrency("regular"), 10);
    EXPECT_EQ(softText(), "10");
}

}  // namespace
}  // namespace hudtest
