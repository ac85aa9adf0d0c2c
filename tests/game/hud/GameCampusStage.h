#pragma once
// The HUD stage with the game showing the local player's rent campus through its own play area,
// its camera on the rent building "shop" at (4, 4), and the HUD the game makes for it as the
// root screen.

#include <gtest/gtest.h>

#include "../doobers/RentCampus.h"
#include "HudStage.h"
#include "RentBuilding.h"
#include "ZOGame.h"
#include "ZOPlayArea.h"
#include "ZOPlayerServices.h"
#include "common/Scene/IsoMath.h"
#include "view/ArcBallCamera.h"

namespace hudtest {

class GameCampusStage : public HudStage {
protected:
    // The campus tables come first (RentCampus::configure).
    void showCampus()
    {
        player = RentCampus::loadPlayer();
        Vrn::ZOPlayerServices::setLocal(player.get());
        shop = dynamic_cast<Vrn::RentBuilding*>(RentCampus::put(player->currentCampus(), "shop", 4.0f, 4.0f));
        ASSERT_NE(shop, nullptr);

        game().switchPlayArea(scene, player);
        ASSERT_TRUE(game().hasPlayArea());
        playArea = dynamic_cast<Vrn::ZOPlayArea*>(game().getPlayArea());
        ASSERT_NE(playArea, nullptr);
        // The camera looks at the shop (this campus has no districts to bound it).
        Vrn::ArcBallCamera* camera = playArea->camera();
        ASSERT_NE(camera, nullptr);
        camera->setTargetBounds({});
        camera->setEyeBounds({});
        camera->setTarget(Vrn::playSpaceTo3D(sg::Vec2(5.0f, 5.0f), 0.0f), 1);
        camera->setZoom(45.0f, 1);
        hud = std::dynamic_pointer_cast<Vrn::HudController>(game().createHudController(player));
        ASSERT_NE(hud, nullptr);
        manager().setBackgroundViewController(hud);
        ASSERT_TRUE(waitFor([&] { return hud->isLoaded(); }));
    }
    void TearDown() override
    {
        manager().reset();
        hud.reset();
        game().detachPlayArea();
        Vrn::ZOPlayerServices::setLocal(nullptr);
        Vrn::Player::setCurrentPlayer(nullptr);
        HudStage::TearDown();
    }

    static Vrn::ZOGame& game() { return Vrn::TestSupport::testGame(); }

    Vrn::RentBuilding* shop = nullptr;
    Vrn::ZOPlayArea* playArea = nullptr;
};

}  // namespace hudtest
