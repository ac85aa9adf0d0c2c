#include "HintTooltipView.h"

#include "Campus.h"
#include "CellThrobber.h"
#include "DooberManager.h"
#include "DooberTypes.h"
#include "HintManager.h"
#include "HintTooltipDelegate.h"
#include "LootItem.h"
#include "Price.h"
#include "PriceUtils.h"
#include "Reward.h"
#include "ZOCurrencies.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/Touch.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/ViewController.h"

namespace Vrn {

namespace {

constexpr const char* kSoundId = "HintTooltipView";
constexpr float kBackgroundMargin = 6.0f;
constexpr float kBuyViewMargin = 4.0f;

template <class T>
T* child(sg::Node* root, std::string_view name)
{
    return root ? AugmentedNode::findChild<T>(root, name) : nullptr;
}

// The height a sprite is laid out at (its image may still be loading).
float layoutHeight(Sprite* sprite)
{
    const float wanted = sprite->getWantedSize().height;
    return wanted > 0.0f ? wanted : sprite->getContentSize().height;
}

// A node's bounds in its parent, in world coordinates.
sg::Rect worldBounds(const sg::Node* node)
{
    const sg::Rect bounds = node->getBoundsInParent();
    const sg::Node* parent = const_cast<sg::Node*>(node)->getParentNode();
    if (!parent) return bounds;
    const sg::Vec2 lower = parent->nodePointToWorldSpace(bounds.origin);
    const sg::Vec2 upper = parent->nodePointToWorldSpace(bounds.origin + sg::Vec2(bounds.size.width, bounds.size.height));
    return sg::Rect(lower.x, lower.y, upper.x - lower.x, upper.y - lower.y);
}

// The purchase's tracking record: "buyResources" of "resources" from the caller's source and name.
ZOTrackingInfo purchaseTracking(const std::string& source, const std::string& name)
{
    ZOTrackingInfo tracking;
    tracking.m_name = "buyResources";
    tracking.m_taxonomy[0] = "resources";
    tracking.m_taxonomy[1] = source;
    tracking.m_taxonomy[2] = name;
    return tracking;
}

}  // namespace

// --- creation ---

HintType HintTooltipView::typeOfKind(int32_t kind)
{
    if (kind == kMaterial) return HintType::Material;
    if (kind == kCurrency) return HintType::Currency;
    return HintType();
}

HintTooltipView* HintTooltipView::adopt(HintTooltipView* view)
{
    view->autorelease();
    return view;
}

HintTooltipView* HintTooltipView::create(ViewController* host, const std::string& lootId, const Price* price,
                                         int64_t needed, const ZOTrackingInfo& tracking, Sprite* anchor, bool showBuy)
{
    return createWithQuantity(host, lootId, price, kMaterial, needed, tracking, anchor, showBuy);
}

HintTooltipView* HintTooltipView::createForCurrency(ViewController* host, const std::string& currencyType,
                                                    int64_t needed, const ZOTrackingInfo& tracking, Sprite* anchor,
                                                    bool showBuy)
{
    return createWithQuantity(host, currencyType, nullptr, kCurrency, needed, tracking, anchor, showBuy);
}

HintTooltipView* HintTooltipView::createWithQuantity(ViewController* host, const std::string& itemId,
                                                     const Price* price, int32_t kind, int64_t needed,
                                                     const ZOTrackingInfo& tracking, Sprite* anchor, bool showBuy)
{
    // Checked before building: the build would look the empty id up first.
    if (!host) VRN_FAIL("Attempting to create hint tooltip without a valid parent");
    if (itemId.empty()) VRN_FAIL("Attempting to create a hint tooltip with an empty loot or currency ID");
    if (kind == kInfo) VRN_FAIL("Wrong constructor for info hint tooltips.");
    HintTooltipView* view =
        adopt(new HintTooltipView(host, typeOfKind(kind), itemId, price, needed, tracking, anchor, showBuy));
    if (view->m_hints.empty()) view->applyNoSourcesText();
    if (view->m_showBuy) view->setupBuyButton();
    return view;
}

HintTooltipView* HintTooltipView::createForType(ViewController* host, const HintType& type, const std::string& itemId,
                                                Sprite* anchor)
{
    HintTooltipView* view = adopt(new HintTooltipView(host, type, itemId, nullptr, 0, ZOTrackingInfo(), anchor, false));
    if (view->m_hints.empty())
        ViewController::setChildText(view, "no_hints_label",
                                     LocalDataManager::getInstance().localize("HINT_GENERIC_NO_SOURCES"));
    ViewController::setChildVisible(view, "quantity_label", false);
    return view;
}

HintTooltipView* HintTooltipView::createInfo(ViewController* host, int32_t kind, const std::string& title,
                                             const std::string& text, Sprite* anchor)
{
    return adopt(new HintTooltipView(host, kind, title, text, anchor));
}

HintTooltipView::HintTooltipView(ViewController* host, const HintType& type, const std::string& itemId,
                                 const Price* price, int64_t needed, const ZOTrackingInfo& tracking, Sprite* anchor,
                                 bool showBuy)
    : m_anchor(anchor),
      m_itemId(itemId),
      m_price(price),
      m_trackingName(tracking.m_name),
      m_trackingSource(tracking.m_object),
      m_needed(needed),
      m_showBuy(showBuy)
{
    init();
    loadJsonFile(kLayoutFile, nullptr, nullptr);
    if (host) m_parent = std::dynamic_pointer_cast<ViewController>(host->weak_from_this().lock());
    if (type == HintType::Material) m_kind = kMaterial;
    else if (type == HintType::Currency) m_kind = kCurrency;
    else m_kind = kOther;

    if (!host) VRN_FAIL("Attempting to create hint tooltip without a valid parent");
    if (type.name().empty()) VRN_CLOG("Attempting to create a hint tooltip with an empty hint type.");
    if (itemId.empty()) VRN_CLOG("Attempting to create a hint tooltip with an empty hint id");
    requireHost(host);
    m_hints = HintManager::instance().getHintsForLoot(type, itemId, false);

    if (auto* background = child<Sprite>(this, "modal_glass_bkg")) background->setEatsTouches(true);
    m_leftFrame = child<View>(this, "frame_direction_left");
    m_rightFrame = child<View>(this, "frame_direction_right");
    m_frame = child<View>(this, "frame");
    ViewController::setChildVisible(this, "frame_direction_left", false);
    ZOCurrencies::instance().setChildCurrencyIcon(this, "currency_icon", ZOCurrencies::kPremium);
    m_table = child<TableView>(this, "mission_loader");

    const int n = static_cast<int>(m_hints.size());
    if (n == 0) {
        ViewController::setChildText(this, "coin_amnt_label", "0");
        // The button's pressed (selected) look: nothing to buy from.
        if (auto* gold = child<Button>(this, "gold_btn")) gold->setGreyedOut(true);
        applyNoSourcesText();
    } else {
        ViewController::setChildVisible(this, "no_hints_label", false);
        if (m_table) {
            m_table->setHeight(n == 1 ? kCellHeight : n == 2 ? 2.0f * kCellHeight : 2.5f * kCellHeight);
            m_table->setSwipeEnabled(n > 2);
        }
    }
    auto* scrollBottom = child<AugmentedNode>(this, "scroll_btm");
    if (m_table) {
        if (scrollBottom)
            scrollBottom->asNode()->setPositionY(m_table->getPositionY() - m_table->getContentSize().height);
        m_table->setDataSource(this);
    }
    installTouchListener();

    m_buyView = child<View>(this, "buy_view");
    if (m_buyView) m_buyView->setVisible(m_showBuy);
    if (auto* background = child<Sprite>(this, "modal_glass_bkg"); background && scrollBottom) {
        float height = layoutHeight(background) - scrollBottom->asNode()->getPositionY() + kBackgroundMargin;
        if (m_showBuy && m_buyView) height += m_buyView->getContentSize().height;
        background->setLayoutHeight(height);
        if (m_buyView) m_buyView->setPositionY(getContentSize().height - height + kBuyViewMargin);
    }

    if (m_kind == kCurrency) {
        if (const auto player = ZOPlayer::tryGetLocal()) m_have = player->walletAmount(m_itemId);
        ViewController::setChildText(this, "title_label", ZOCurrencies::instance().getName(m_itemId, true));
    } else if (m_kind == kMaterial) {
        if (const auto player = ZOPlayer::tryGetLocal()) m_have = player->inventoryCount("Loot", m_itemId);
        ViewController::setChildText(this, "title_label", getLootItem(m_itemId)->friendlyName.get());
    }
    m_quantityLabel = child<Label>(this, "quantity_label");
    if (m_quantityLabel) m_quantityLabel->setText(std::to_string(m_have) + "/" + std::to_string(m_needed));
}

HintTooltipView::HintTooltipView(ViewController* host, int32_t kind, const std::string& title, const std::string& text,
                                 Sprite* anchor)
    : m_anchor(anchor), m_kind(kind)
{
    init();
    loadJsonFile(kInfoLayoutFile, nullptr, nullptr);
    if (!host) VRN_FAIL("Attempting to create hint tooltip without a valid parent");
    if (kind != kInfo) VRN_FAIL("Wrong constructor for non-info hint tooltips.");
    m_parent = std::dynamic_pointer_cast<ViewController>(host->weak_from_this().lock());
    m_leftFrame = child<View>(this, "frame_direction_left");
    m_rightFrame = child<View>(this, "frame_direction_right");
    m_frame = child<View>(this, "frame");
    useLeftFrame();
    ViewController::setChildText(this, "title_label", title);
    ViewController::setChildText(this, "label_text", text);
    installTouchListener();
}

HintTooltipView::~HintTooltipView() { removeTouchListener(); }

void HintTooltipView::requireHost(ViewController* host) const
{
    if (!dynamic_cast<HintTooltipDelegate*>(host)) VRN_FAIL("Parent VC for hint tooltip must be a HintTooltipDelegate");
}

// The item's own no-sources text: the currency catalogue's or the loot item's; none for other kinds.
void HintTooltipView::applyNoSourcesText()
{
    std::string text;
    if (m_kind == kCurrency) text = ZOCurrencies::instance().getNoSourcesReason(m_itemId);
    else if (m_kind == kMaterial && !m_itemId.empty()) text = getLootItem(m_itemId)->noSourcesReason.get();
    if (!text.empty()) ViewController::setChildText(this, "no_hints_label", text);
}

// --- frames ---

void HintTooltipView::useLeftFrame() { useFrame(m_leftFrame.get(), m_rightFrame.get()); }

void HintTooltipView::useRightFrame() { useFrame(m_rightFrame.get(), m_leftFrame.get()); }

// The shown direction frame takes "frame" behind its caret.
void HintTooltipView::useFrame(View* shown, View* hidden)
{
    if (!shown || !hidden || !m_frame) return;
    shown->setVisible(true);
    hidden->setVisible(false);
    m_frame->detachFromParentWithCleanup(false);
    shown->attachChildWithOrder(m_frame.get(), -1);
}

// --- the one-unit buy ---

void HintTooltipView::setupBuyButton()
{
    int64_t cost = 0;
    if (m_kind != kMaterial) cost = ZOCurrencies::premiumEquivalent(m_itemId, 1);
    else if (m_price) cost = m_price->getLootShortfallCost({{m_itemId, 1}});
    else cost = lootBuyPrice(m_itemId, 1);
    ViewController::setChildText(this, "coin_amnt_label", std::to_string(cost));

    // The purchase may complete after the tooltip is gone (the not-enough-resources flow).
    HintTooltipView* self = this;
    const std::weak_ptr<Lifetime::tag> alive = lifetime().token();
    const std::weak_ptr<ViewController> host = m_parent;
    ViewController::setChildButtonAction(this, "gold_btn", [self, alive, host, cost] {
        const std::shared_ptr<ViewController> controller = host.lock();
        const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
        if (!player || alive.expired()) return;
        Price price;
        price.getWalletPrice().setAmount(ZOCurrencies::kPremium, cost);
        const ZOTrackingInfo tracking = purchaseTracking(self->m_trackingSource, self->m_trackingName);
        // The unit is granted whether or not the tooltip is still open: the player has paid.
        const int32_t kind = self->m_kind;
        const std::string itemId = self->m_itemId;
        const std::string source = self->m_trackingSource;
        const std::string name = self->m_trackingName;
        player->attemptBuy(&price, kPurchaseName, tracking,
                           [self, alive, kind, itemId, source, name](bool bought) {
                               if (!bought) return;
                               if (!alive.expired()) {
                                   self->onMaterialBought();
                                   return;
                               }
                               grantUnit(kind, itemId);
                               trackPurchase(kind, itemId, source, name);
                               Notif::NC<Notif::Generic>::instance().post(HintMaterialBought{});
                           },
                           controller);
    });
}

void HintTooltipView::grantUnit(int32_t kind, const std::string& itemId)
{
    Reward reward;
    RewardInfo unit;
    if (kind == kCurrency) unit.currencies.setAmount(itemId, 1);
    reward.addReward(unit);
    if (kind == kMaterial) reward.addLoot(itemId, 1);
    Campus* campus = nullptr;
    if (const auto player = ZOPlayer::tryGetLocal()) campus = player->currentCampusOrNull();
    DooberManager::local().awardWithDoobersAtBuilding(DooberSpaceType::Campus, reward,
                                                      campus ? campus->orderBoard() : nullptr, 1);
}

void HintTooltipView::onMaterialBought()
{
    grantUnit(m_kind, m_itemId);
    m_have += 1;
    trackPurchase();
    if (m_quantityLabel) m_quantityLabel->setText(std::to_string(m_have) + "/" + std::to_string(m_needed));
    scene_ptr<HintTooltipView> keep(this);
    removeTouchListener();
    detachFromParentWithCleanup(true);
    Notif::NC<Notif::Generic>::instance().post(HintMaterialBought{});
}

void HintTooltipView::trackPurchase() { trackPurchase(m_kind, m_itemId, m_trackingSource, m_trackingName); }

void HintTooltipView::trackPurchase(int32_t kind, const std::string& itemId, const std::string& source,
                                    const std::string& name)
{
    ZOTrackingInfo event = purchaseTracking(source, name);
    if (kind == kCurrency) event.m_taxonomy[3] = itemId;
    else event.m_taxonomy[4] = itemId;
    event.m_taxonomy[5] = "1";
    ZOTracking::instance().trackEvent(event);
}

// --- touches ---

void HintTooltipView::installTouchListener()
{
    auto* listener = sg::EventListenerTouchOneByOne::make();
    listener->beganHandler = [this](sg::Touch* touch, sg::Event* event) { return onTouchBegan(touch, event); };
    listener->setTouchFlag(false);
    m_touchListener = listener;
    if (sg::EventDispatcher* dispatcher = sg::Director::getInstance()->getEventDispatcher())
        dispatcher->addListenerWithFixedPriority(listener, kTouchPriority);
}

void HintTooltipView::removeTouchListener()
{
    if (!m_touchListener) return;
    if (sg::EventDispatcher* dispatcher = sg::Director::getInstance()->getEventDispatcher())
        dispatcher->removeListener(m_touchListener.get());
    m_touchListener.reset();
}

bool HintTooltipView::onTouchBegan(sg::Touch* touch, sg::Event*)
{
    const sg::Vec2 at = touch->getGLLocation();
    const bool inAnchor = m_anchor && worldBounds(m_anchor).containsPoint(at);
    const bool inTooltip = worldBounds(this).containsPoint(at);
    if (inAnchor || !inTooltip) close(inAnchor);
    return true;
}

void HintTooltipView::close(bool touchInAnchor)
{
    scene_ptr<HintTooltipView> keep(this);
    bool removed = false;
    if (const auto host = m_parent.lock(); host && host->getView()) removed = CellThrobber::removeFrom(host->getView(), "hintThrobber");
    if (!removed) CellThrobber::removeFrom(getParentNode(), "hintThrobber");
    if (m_anchor && !touchInAnchor) m_anchor->setGreyedOut(false);
    ZOSoundManager::instance().onEvent("ViewClosed", kSoundId, "");
    removeTouchListener();
    detachFromParentWithCleanup(true);
}

// --- table ---

TableViewCell* HintTooltipView::cellForIndex(int index, const TableView* table)
{
    if (table != m_table.get()) VRN_FAIL("Trying to get a cell for the wrong table in HintTooltipView::cellForIndex");
    TableViewCell* cell = m_table->dequeueCell(kCellIdentifier);
    if (!cell) cell = TableViewCell::createWithFile(kCellLayoutFile, kCellIdentifier);
    const std::shared_ptr<Hint> hint = m_hints.at(static_cast<std::size_t>(index));
    const bool portrait = hint->usesCharacterPortrait();
    ViewController::setChildVisible(cell, "material_loader", !portrait);
    ViewController::setChildVisible(cell, "materials_frame", !portrait);
    ViewController::setChildVisible(cell, "material_shadow", false);
    ViewController::setChildVisible(cell, "loader_character_portrait", portrait);
    ViewController::setChildVisible(cell, "tvk_character_portrait_frame_noshadow", portrait);
    if (!hint->m_imageName.empty()) {
        if (portrait)
            ViewController::setChildImage(cell, "loader_character_portrait", "invisible.png", hint->m_imageName, 1);
        else
            ViewController::loadChildImage(cell, "material_loader", hint->m_imageName, 1);
    }
    ViewController::setChildText(cell, "mission_label", hint->m_text);
    // The cell lives inside this tooltip's table.
    ViewController::setChildButtonAction(cell, "green_btn", [this, index] { onGo(index); });
    return cell;
}

int HintTooltipView::numberOfCells(const TableView*) { return static_cast<int>(m_hints.size()); }

float HintTooltipView::cellWidth(int, const TableView*) { return kCellWidth; }

float HintTooltipView::cellHeight(int, const TableView*) { return kCellHeight; }

void HintTooltipView::onGo(int index)
{
    removeTouchListener();
    const std::shared_ptr<ViewController> host = m_parent.lock();
    const std::shared_ptr<Hint> hint = m_hints.at(static_cast<std::size_t>(index));
    if (auto* delegate = dynamic_cast<HintTooltipDelegate*>(host.get())) delegate->onHintSelected(hint);
    hint->go();
}

// --- scene hooks ---

void HintTooltipView::onEnterScene()
{
    ZOSoundManager::instance().onEvent("ViewOpened", kSoundId, "");
    View::onEnterScene();
}

void HintTooltipView::cleanupNode()
{
    removeTouchListener();
    View::cleanupNode();
}

}  // namespace Vrn
