#include "view/ScreenServices.h"

#include "2d/Scene.h"
#include "core/ActionPerformer.h"
#include "core/EngineServices.h"
#include "model/ShopOffer.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/SpinnerView.h"
#include "view/Sprite.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

ViewControllerManager& manager()
{
    return ViewControllerManager::getInstance();
}

// The offer's sprite shows the bad image, then the placeholder, then loads the image.
void showOfferImage(Sprite* sprite, const std::string& placeholder, const std::string& image)
{
    if (!sprite) return;
    if (image.empty()) {
        sprite->setVisible(false);
        return;
    }
    sprite->setVisible(true);
    sprite->setImage("BadImage.png");
    if (!placeholder.empty()) sprite->setImage(placeholder);
    sprite->loadImage(image, {}, 5, 0);
}

TableViewCell* shopOfferCell(ShopOffer& offer, ShopViewInterface& shop, int row)
{
    TableView* table = shop.getTableView();
    TableViewCell* cell = table ? table->dequeueCell("shopoffer") : nullptr;
    if (!cell) cell = TableViewCell::createWithFile("ui_shopoffer_view.json", "shopoffer");
    if (Button* select = AugmentedNode::findChild<Button>(cell, "selectButton"))
        select->setTapAction([&shop, row] { shop.selectOfferAt(row); });
    if (Label* title = AugmentedNode::findChild<Label>(cell, "titleLabel")) title->setText(offer.name.get());
    showOfferImage(AugmentedNode::findChild<Sprite>(cell, "offerImage"), offer.placeholderImage, offer.thumbnail);
    showOfferImage(AugmentedNode::findChild<Sprite>(cell, "saleBadge"), std::string(), offer.badgeName);
    return cell;
}

}  // namespace

void registerScreenServices(std::function<void()> exitApplication)
{
    manager().setExitOperation(std::move(exitApplication));

    EngineServices& services = engineServices();
    services.setViewLayer = [](sg::Scene* scene) { manager().setViewLayer(scene); };
    services.setQueuePaused = [](bool paused) { manager().setQueuePaused(paused); };
    services.pushViewController = [](std::shared_ptr<ViewController> controller) {
        manager().pushViewController(std::move(controller), true);
    };
    services.setRootViewController = [](std::shared_ptr<ViewController> controller) {
        manager().setBackgroundViewController(std::move(controller));
    };
    services.removeViewController = [](std::shared_ptr<ViewController> controller) {
        manager().removeViewController(controller.get());
    };
    services.topViewController = [] { return manager().getTopViewController(); };
    services.showSpinner = []() -> std::function<void()> {
        std::shared_ptr<ViewController> host = manager().getTopViewController();
        if (!host) host = manager().getBackgroundViewController();
        if (!host || !host->getView()) return [] {};
        scene_ptr<SpinnerView> spinner = SpinnerView::create(host->getView());
        return [spinner]() mutable {
            if (spinner) spinner->detachFromParentWithCleanup(true);
            spinner = nullptr;
        };
    };
    services.resetLoad = [previous = services.resetLoad] {
        manager().reset();
        if (previous) previous();
    };
    services.servicesConfigReady = [previous = services.servicesConfigReady] {
        if (previous) previous();
        manager().loadTransitionSettings();
    };

    ActionPerformer::Services& actions = ActionPerformer::services();
    actions.pushViewController = [](std::shared_ptr<ViewController> controller) {
        manager().pushViewController(std::move(controller), true);
    };
    actions.queueViewController = [](std::shared_ptr<ViewController> controller) {
        manager().queueViewController(std::move(controller), false);
    };

    ShopOffer::setCellBuilder(&shopOfferCell);
}

}  // namespace Vrn
