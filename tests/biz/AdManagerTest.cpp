#include <gtest/gtest.h>

#include <memory>

#include "biz/AdManager.h"
#include "common/Notif/NC.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

using namespace Vrn;

namespace {

std::shared_ptr<ViewController> screen(const std::string& name)
{
    auto controller = std::make_shared<ViewController>();
    controller->setName(name);
    return controller;
}

TEST(AdManagerTest, LocationsFollowTheScreenOnTopAtEachChange)
{
    AdManager& ads = AdManager::instance();
    EXPECT_EQ(ScreenLocationSource::installed(), &ads);
    EXPECT_EQ(ads.getCurrentLocation(), "");
    EXPECT_EQ(ads.getPreviousLocation(), "");

    auto& screens = ViewControllerManager::getInstance();
    auto& notes = Notif::NC<Notif::Generic>::instance();
    screens.pushViewController(screen("Hud"), false);
    notes.post(ViewChangedNote{});
    EXPECT_EQ(ScreenLocationSource::currentLocation(), "Hud");
    EXPECT_EQ(ScreenLocationSource::previousLocation(), "");

    screens.pushViewController(screen("Shop"), false);
    notes.post(ViewChangedNote{});
    EXPECT_EQ(ads.getCurrentLocation(), "Shop");
    EXPECT_EQ(ads.getPreviousLocation(), "Hud");

    // An empty stack is the empty location.
    screens.reset();
    notes.post(ViewChangedNote{});
    EXPECT_EQ(ads.getCurrentLocation(), "");
    EXPECT_EQ(ads.getPreviousLocation(), "Shop");
}

}  // namespace
