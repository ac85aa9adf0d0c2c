// The HUD's run-time buttons: featured buttons placed into their category slots, the video-ad
// offer with its readiness check and campus doober, and the support badge. Also the screen
// holders the layout set-up replaces: the notification drawer, the shop and inventory drawers
// and the power-score screen.

#include "HudController.h"

#include <algorithm>

#include "Building.h"
#include "Campus.h"
#include "Doober.h"
#include "DooberManager.h"
#include "InventoryDrawerController.h"
#include "ZODecorateCursor.h"
#include "NotificationDrawerVC.h"
#include "NumberFormat.h"
#include "PowerScoreVC.h"
#include "VideoAdService.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "ZOShopDrawerController.h"
#include "common/DLog.h"
#include "common/Scene/IsoMath.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "model/FeaturedButtonManager.h"
#include "view/FeaturedButton.h"
#include "view/Label.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

const char* const kVideoAdCheckKey = "checkVideoAdsReadyState";
constexpr double kVideoAdCheckInterval = 10.0;

// The configured categories: the section keyed by category name, or the shipped array form
// keyed by each entry's "id".
JsonMap featuredCategories()
{
    JsonMap section = ConfigurationSet::getInstance().getMap("FeaturedButtonCategory", true);
    if (section.node().type() == kJSONArray) section = JsonMap(section.node(), "id");
    return section;
}

}  // namespace

// --- featured buttons ---

void HudController::setUpFeaturedSlots()
{
    m_featuredSlotNames.clear();
    const JsonMap categories = featuredCategories();
    for (const std::string& category : categories.getKeys()) {
        if (categories.getType(category) != JsonValueType::Object) continue;
        m_featuredSlotNames[category] = categories.getMap(category).getStringList("slotName");
    }
    for (const auto& [category, slots] : m_featuredSlotNames)
        for (const std::string& slot : slots) registerHideOffset(AugmentedNode::getChild<View>(m_hudView, slot));
}

void HudController::refreshFeaturedButtons()
{
    for (auto& [category, buttons] : m_featuredByCategory)
        for (const scene_ptr<FeaturedButton>& button : buttons) button->detachFromParentWithCleanup(false);
    m_featuredByCategory.clear();
    // Buttons without a category go too, or a refresh would attach them twice.
    for (const scene_ptr<FeaturedButton>& button : m_unslottedFeatured) button->detachFromParentWithCleanup(false);
    m_unslottedFeatured.clear();

    for (const FeaturedButtonManager::ButtonPtr& node : FeaturedButtonManager::getInstance().getFeaturedButtons()) {
        auto* button = dynamic_cast<FeaturedButton*>(node.get());
        if (!button) continue;
        button->setName(button->getButtonId());
        if (button->getParentNode()) button->detachFromParentWithCleanup(false);
        if (!button->getCategory().empty()) {
            m_featuredByCategory[button->getCategory()].emplace_back(button);
        } else if (m_hudView) {
            m_unslottedFeatured.emplace_back(button);
            m_hudView->attachChild(button);
            registerHideOffset(button);
        }
    }
    placeFeaturedButtons();
}

void HudController::placeFeaturedButtons()
{
    for (auto& [category, buttons] : m_featuredByCategory) {
        const auto slotNames = m_featuredSlotNames.find(category);
        if (slotNames == m_featuredSlotNames.end())
            VRN_FAIL("FeaturedButton specifies a category %s that does not exist!", category.c_str());
        std::vector<View*> slots;
        for (const std::string& name : slotNames->second)
            if (View* slot = AugmentedNode::findChild<View>(m_hudView, name)) slots.push_back(slot);

        std::vector<FeaturedButton*> sorted;
        for (const scene_ptr<FeaturedButton>& button : buttons) sorted.push_back(button.get());
        std::stable_sort(sorted.begin(), sorted.end(), [](const FeaturedButton* a, const FeaturedButton* b) {
            return a->getSlotPriority() < b->getSlotPriority();
        });
        for (std::size_t i = 0; i < sorted.size() && i < slots.size(); ++i) {
            slots[i]->attachChild(sorted[i]);
            sorted[i]->setAnchor(sg::Vec2(0.0f, 0.0f));
            sorted[i]->setPositionFromVec2(sg::Vec2(0.0f, 0.0f));
            registerHideOffset(slots[i]);
        }
    }
}

// --- video-ad offer ---

void HudController::checkForAds()
{
    View* root = getView();
    if (!root || root->isKeyScheduled(kVideoAdCheckKey)) return;
    m_videoAdCheck.reset(0.0);
    const std::weak_ptr<Lifetime::tag> alive = lifetimeToken(*this);
    root->scheduleCallback(
        [this, alive](float elapsed) {
            if (alive.lock()) videoAdCheckFrame(elapsed);
        },
        kVideoAdCheckKey);
}

void HudController::videoAdCheckFrame(float elapsed)
{
    VideoAdService& service = VideoAdService::instance();
    if (service.isVideoReady()) onVideoAdsReady();
    else if (m_videoAdCheck.isComplete()) m_videoAdCheck.reset(kVideoAdCheckInterval);
    if (m_videoAdCheck.isComplete()) return;
    if (elapsed > 0.0f && m_videoAdCheck.passTime(double(elapsed), true)) {
        const std::weak_ptr<Lifetime::tag> alive = lifetimeToken(*this);
        service.fetchVideo([this, alive](const std::string&) {
            if (alive.lock()) onVideoAdsReady();
        });
    }
}

void HudController::onVideoAdsReady()
{
    if (View* root = getView()) root->unscheduleCallback(kVideoAdCheckKey);
    applyVideoAdOffer();
}

bool HudController::offerWallEnabled() const
{
    const VideoAdsConfig config = VideoAdsConfig::instance();
    return config.isVideoAdAvailable() || config.isOfferwallAvailable();
}

void HudController::applyVideoAdOffer()
{
    const bool available = offerWallEnabled();
    if (m_hudView) setChildVisibleByName(m_hudView, "offerwall_widget", available);
    if (available) spawnVideoAdDoober();
    else removeVideoAdDoober();
}

void HudController::onVideoAdWatched()
{
    const bool available = offerWallEnabled();
    if (m_hudView) setChildVisibleByName(m_hudView, "offerwall_widget", available);
    if (!available) removeVideoAdDoober();
}

void HudController::spawnVideoAdDoober()
{
    if (m_videoAdDoober.lock()) return;
    Campus* campus = m_playArea ? m_playArea->campus() : nullptr;
    DooberManager* doobers = m_player ? m_player->dooberManager() : nullptr;
    if (!campus || !doobers) return;
    const std::vector<Building*> quads = campus->buildingsWithId("quad", true);
    if (quads.empty()) return;
    const Building* quad = quads.front();
    const VideoAdsConfig config = VideoAdsConfig::instance();
    const sg::Size footprint = quad->getFootprint();
    const sg::Vec2 tile = quad->getPosition() + sg::Vec2(footprint.width / 2.0f, footprint.height / 2.0f);
    // No despawn time configured: the doober stays until collected.
    const float despawn = config.hasDooberDespawnTime ? config.dooberDespawnTime : -1.0f;
    const DooberSpawnInfo info(quad, DooberSpaceType::Campus, playSpaceTo3D(tile, 0.0f), 1, config.dooberIcon,
                               FloaterType::VideoAdAction, std::string(), despawn, "showVideoAd", std::string());
    m_videoAdDoober = doobers->spawnDooberNow(info);
}

void HudController::removeVideoAdDoober()
{
    const std::shared_ptr<Doober> doober = m_videoAdDoober.lock();
    m_videoAdDoober.reset();
    if (!doober) return;
    if (DooberManager* doobers = m_player ? m_player->dooberManager() : nullptr) doobers->removeDoober(doober);
}

// --- support badge ---

void HudController::refreshSupportBadge()
{
    const int32_t unread = m_player ? m_player->supportBadgeCount() : 0;
    View* root = getView();
    if (auto* number = AugmentedNode::findChild<Label>(root, "hud_helpshiftnumber_notification"))
        number->setText(formatWithThousandsSeparator(uint64_t(std::max(unread, 0))));
    setChildVisibleByName(root, "hud_helpshiftnumber_notification", unread > 0);
    setChildVisibleByName(root, "hud_helpshiftbutton_notification", unread > 0);
}

// --- screen holders ---

void HudController::setUpHolders()
{
    View* root = getView();
    m_notificationDrawer.reset();
    if (View* drawer = AugmentedNode::findChild<View>(m_hudView, "notification_view"))
        m_notificationDrawer = std::make_shared<NotificationDrawerVC>(drawer);

    // The drawers' views live on the main view, so an earlier layout's drawers go by hand.
    if (m_shopDrawer && m_shopDrawer->getView()) m_shopDrawer->getView()->detachFromParentWithCleanup(true);
    if (m_inventoryDrawer && m_inventoryDrawer->getView())
        m_inventoryDrawer->getView()->detachFromParentWithCleanup(true);
    m_shopDrawer.reset();
    m_inventoryDrawer.reset();

    // A drawer's view moves from the layout onto the main view, above the layout.
    const auto moveToRoot = [root](View* view) {
        view->retain();
        view->detachFromParent();
        root->attachChildWithOrder(view, kDrawerOrder);
        view->release();
    };
    if (View* shop = AugmentedNode::findChild<View>(m_hudView, "shopDrawer")) {
        View* tab = AugmentedNode::findChild<View>(m_hudView, "swipeTab");
        moveToRoot(shop);
        m_shopDrawer = std::make_shared<ZOShopDrawerController>(shop, tab, m_playArea);
        m_shopDrawer->onViewLoaded();
    }
    if (View* inventory = AugmentedNode::findChild<View>(m_hudView, "inventoryDrawer")) {
        View* tab = AugmentedNode::findChild<View>(m_hudView, "invTab");
        moveToRoot(inventory);
        m_inventoryDrawer = std::make_shared<InventoryDrawerController>(inventory, tab, m_playArea);
        InventoryDrawerController* drawer = m_inventoryDrawer.get();
        drawer->setActionCallback([drawer] { drawer->onAction(); });
    }
    if (m_playArea)
        if (auto* cursor = dynamic_cast<ZODecorateCursor*>(m_playArea->getDecorateCursor().get()))
            cursor->setInventoryDrawer(m_inventoryDrawer);
}

void HudController::openPowerScore()
{
    ViewControllerManager::getInstance().pushViewController(std::make_shared<PowerScoreVC>());
}

// --- the layout's step for offers, buttons and the badge ---

void HudController::setUpOffersAndButtons()
{
    checkForAds();
    setUpFeaturedSlots();
    refreshFeaturedButtons();
    refreshSupportBadge();
}

}  // namespace Vrn
